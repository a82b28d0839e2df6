#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace quellmark {

// The words of meteor-scatter messages, as the tracker and the answer to a
// double-click read them (upper case, as received).

// 26 .. 59: a length digit 0..5 and a strength digit 5..9.
bool IsReportWord(std::string_view word);
// A grid square of 4 characters (two field letters A..R, two digits), or 6
// with the subsquare letters when `six` is allowed.
bool IsGridWord(std::string_view word, bool six = false);
// Looks like a callsign: 3 to 12 letters, digits and "/", with a letter and a
// digit, and not one of the procedure's words (a grid, a report, R26, RR73).
bool IsCallWord(std::string_view word);
// The whole words of a message row: a word that touches a slot not heard
// (the gap character) is not one. Fixed size: a row of 80 characters holds
// at most 40 words; a longer text's words past them are left out.
struct Words {
    static constexpr std::size_t kCapacity = 40;
    std::array<std::string_view, kCapacity> words{};
    std::size_t count = 0;
    const std::string_view* begin() const { return words.data(); }
    const std::string_view* end() const { return words.data() + count; }
    std::size_t size() const { return count; }
    std::string_view operator[](std::size_t i) const { return words[i]; }
};
Words WholeWords(std::string_view text);

}  // namespace quellmark
