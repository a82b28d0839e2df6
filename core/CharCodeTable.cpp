/*
 * Holds the code table and searches it both ways, by character through a direct index and by
 * elements through a scan. An entry's position is its character code minus 44, so reordering rows
 * changes both lookups.
 */
#include "core/CharCodeTable.h"

namespace quellmark {

const std::array<CharCode, kTableSize> CharCodeTable = {{
    {6, 51}, {4, 5},  {6, 21}, {5, 18},                                     // , - . /
    {5, 31}, {5, 15}, {5, 7},  {5, 3},  {5, 1},  {5, 0},                    // 0 1 2 3 4 5
    {5, 16}, {5, 24}, {5, 28}, {5, 30},                                     // 6 7 8 9
    {4, 3},  {5, 11}, {5, 12}, {5, 17}, {5, 14}, {6, 12}, {5, 13},          // : ; < = > ? @
    {2, 1},  {4, 8},  {4, 10}, {3, 4},  {1, 0},  {4, 2},  {3, 6},  {4, 0},  // A..H
    {2, 0},  {4, 7},  {3, 5},  {4, 4},  {2, 3},  {2, 2},  {3, 7},  {4, 6},  // I..P
    {4, 13}, {3, 2},  {3, 0},  {1, 1},  {3, 1},  {4, 1},  {3, 3},  {4, 9},  // Q..X
    {4, 11}, {4, 12},                                                       // Y Z
}};

std::optional<CharCode> LookupByCharacter(std::uint8_t c) {
    // The range check must precede the subtraction: "A" is 65 - 44 = 21, entry {2, 1}, dot then
    // dash.
    if (c < kFirstTableCode || c > kLastTableCode) return std::nullopt;
    return CharCodeTable[c - kFirstTableCode];
}

std::optional<char> LookupByElements(std::uint32_t count, std::uint32_t pattern) {
    for (int i = 0; i < kTableSize; ++i) {
        const CharCode& e = CharCodeTable[i];
        // Pattern alone is ambiguous: E, I, S and H all have pattern 0 and differ in count.
        if (static_cast<std::uint32_t>(e.count) == count && e.pattern == pattern)
            return static_cast<char>(kFirstTableCode + i);
    }
    return std::nullopt;
}

}  // namespace quellmark
