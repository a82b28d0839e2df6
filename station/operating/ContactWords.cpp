/*
 * Sorts the words of a message into reports, grids and calls by their characters alone, and splits
 * a text into the words it holds whole. The tests expect upper case; lower-case letters match none
 * of them.
 */
#include "station/operating/ContactWords.h"

#include "station/operating/PeriodMessages.h"

namespace quellmark {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool IsReportWord(std::string_view word) {
    // 59 passes. 73 fails, as its 7 is above 5.
    return word.size() == 2 && word[0] >= '0' && word[0] <= '5' && word[1] >= '5' && word[1] <= '9';
}

bool IsGridWord(std::string_view word, bool six) {
    const bool square = word.size() >= 4 && word[0] >= 'A' && word[0] <= 'R' && word[1] >= 'A' && word[1] <= 'R' &&
                        IsDigit(word[2]) && IsDigit(word[3]);
    if (!square) return false;
    if (word.size() == 4) return true;
    return six && word.size() == 6 && word[4] >= 'A' && word[4] <= 'X' && word[5] >= 'A' && word[5] <= 'X';
}

bool IsCallWord(std::string_view word) {
    // JO62 has letters and digits like a call, so grids must be ruled out first.
    if (word.size() < 3 || word.size() > 12 || IsGridWord(word, true) || IsReportWord(word)) return false;
    bool letter = false, digit = false;
    for (char c : word) {
        if (IsLetter(c)) letter = true;
        else if (IsDigit(c)) digit = true;
        else if (c != '/') return false;
    }
    if (!letter || !digit || word == "RR73") return false;
    return !(word.size() == 3 && word[0] == 'R' && IsReportWord(word.substr(1)));  // R26
}

// The words are views into `text`, which has to outlive them.
Words WholeWords(std::string_view text) {
    Words words;
    std::size_t at = 0;
    while (at < text.size() && words.count < Words::kCapacity) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ') ++end;
        const std::string_view word = text.substr(at, end - at);
        // One gap character drops the entire word, and dropped words take up none of the 40
        // places.
        if (!word.empty() && word.find(kGapCharacter) == std::string_view::npos) words.words[words.count++] = word;
        at = end;
    }
    return words;
}

}  // namespace quellmark
