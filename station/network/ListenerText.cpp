/*
 * Splits the row at spaces, filters the words in one pass, then keeps the shortest run that
 * repeats to the whole and joins it with single spaces.
 */
#include "station/network/ListenerText.h"

#include <vector>

namespace quellmark::udp {

std::string ListenerText(std::string_view row, char gap) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < row.size();) {
        const std::size_t start = row.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = row.find(' ', start);
        if (end == std::string_view::npos) end = row.size();
        const std::string_view word = row.substr(start, end - start);
        at = end;
        if (word.find(gap) != std::string_view::npos || word == "DE") continue;
        // The comparison is with the last word kept, so "26 DE 26" also gives one 26.
        if (!words.empty() && words.back() == word) continue;
        words.push_back(word);
    }
    // The shortest run of words that repeats to make the whole.
    std::size_t period = words.size();
    // For A B C A B C, lengths 1 and 2 fail and 3 matches; without a match all words stay.
    for (std::size_t p = 1; p < words.size(); ++p) {
        if (words.size() % p != 0) continue;
        bool repeats = true;
        for (std::size_t i = p; i < words.size() && repeats; ++i) repeats = words[i] == words[i - p];
        if (repeats) {
            period = p;
            break;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < period; ++i) {
        if (i > 0) text += ' ';
        text += words[i];
    }
    return text;
}

}  // namespace quellmark::udp
