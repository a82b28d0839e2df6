#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace quellmark {

// The on-air alphabet: codes 44 (",") to 90 ("Z"). Each character is a run of
// one to six dash/dot elements; the first element sent is the most significant
// of the `count` low bits of `pattern` (1 = dash, 0 = dot).
struct CharCode {
    std::int32_t count;
    std::uint8_t pattern;

    // Whether element `element` (0 = the first sent) is a dash.
    constexpr bool IsDash(int element) const { return (pattern >> (count - 1 - element)) & 1u; }
};

inline constexpr int kFirstTableCode = 44;
inline constexpr int kLastTableCode = 90;
inline constexpr int kTableSize = kLastTableCode - kFirstTableCode + 1;

extern const std::array<CharCode, kTableSize> CharCodeTable;

// Entry for a character byte, or nothing for a byte outside "," to "Z".
std::optional<CharCode> LookupByCharacter(std::uint8_t c);

// Character whose entry has exactly this count and pattern, searched in table
// order; nothing when no entry matches.
std::optional<char> LookupByElements(std::uint32_t count, std::uint32_t pattern);

}  // namespace quellmark
