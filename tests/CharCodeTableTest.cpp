/*
 * Checks the table that maps characters to dot and dash patterns, in both directions, and the
 * check character computed over a frame's first nine bytes. A pattern is a count of elements plus
 * that many bits, with the first element in the highest bit and 1 meaning a dash.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"

namespace quellmark {
namespace {

// Spells a code out from its first element. For 'A' the count is 2 and the pattern is binary 01,
// so the shifts by 1 and 0 give '.' and then '-'. The character must be in the table, as the
// result is dereferenced without a test.
std::string Elements(char c) {
    const auto code = LookupByCharacter(static_cast<std::uint8_t>(c));
    std::string s;
    for (int i = 0; i < code->count; ++i) s += ((code->pattern >> (code->count - 1 - i)) & 1) ? '-' : '.';
    return s;
}

TEST(CharCodeTable, CommonMorseAndOwnSigns) {
    const std::pair<char, const char*> cases[] = {
        {',', "--..--"}, {'-', ".-.-"}, {'.', ".-.-.-"}, {'/', "-..-."}, {'0', "-----"}, {'5', "....."},
        {'9', "----."},  {':', "..--"}, {';', ".-.--"},  {'<', ".--.."}, {'=', "-...-"}, {'>', ".---."},
        {'?', "..--.."}, {'@', ".--.-"}, {'A', ".-"},    {'E', "."},     {'H', "...."},  {'Q', "--.-"},
        {'T', "-"},      {'Y', "-.--"},  {'Z', "--.."},
    };
    for (const auto& [c, elements] : cases) EXPECT_EQ(Elements(c), elements) << c;
}

TEST(CharCodeTable, EntriesAreUniqueAndReadBackwards) {
    std::set<std::pair<int, int>> seen;
    for (int c = kFirstTableCode; c <= kLastTableCode; ++c) {
        const auto code = LookupByCharacter(static_cast<std::uint8_t>(c));
        ASSERT_TRUE(code);
        EXPECT_GE(code->count, 1);
        EXPECT_LE(code->count, 6);
        EXPECT_EQ(code->pattern >> code->count, 0) << "bits above the count must be zero";
        // The count belongs to the key because patterns repeat across lengths: 'E' and 'H' both
        // have pattern 0, with counts of 1 and 4.
        EXPECT_TRUE(seen.insert({code->count, code->pattern}).second);
        EXPECT_EQ(LookupByElements(code->count, code->pattern), static_cast<char>(c));
    }
}

TEST(CharCodeTable, NoEntryOutsideTheTable) {
    // 43 and 91 sit directly outside the table, which runs from ',' (44) to 'Z' (90).
    for (int c : {43, 91, int('a'), int('z'), int(' '), 0, 200}) EXPECT_FALSE(LookupByCharacter(static_cast<std::uint8_t>(c))) << c;
    EXPECT_FALSE(LookupByElements(0, 0));
    EXPECT_FALSE(LookupByElements(7, 0));
    // 5 is binary 101 and needs three bits.
    EXPECT_FALSE(LookupByElements(2, 5));  // pattern wider than the count
    EXPECT_FALSE(LookupByElements(6, 0));  // six dots is no character
}

// Only a pointer is passed on, so the string must hold at least nine characters.
std::uint8_t Check(const std::string& nine) {
    return FrameCheck(reinterpret_cast<const std::uint8_t*>(nine.data()));
}

TEST(FrameCheck, WorkedExamplesAndEdges) {
    // The values here fit a sum of each character less 44, with a space counting as 1, taken
    // modulo 47 and added to 44. This frame gives 4+28+25+32+32+35+1+43+35 = 235 = 5 * 47,
    // remainder 0, hence ','.
    EXPECT_EQ(Check("0HELLO WO"), ',');
    EXPECT_EQ(Check("1RLD     "), '6');
    EXPECT_EQ(Check("0        "), '8');
    EXPECT_EQ(Check("0,,,,,,,,"), '0');
    EXPECT_EQ(Check("0AB CDEFG"), Check("0AB-CDEFG")) << "space and '-' weigh the same modulo 47";
}

TEST(FrameCheck, NegativeSumsStillGiveTableCharacters) {
    // Frames with bytes below ',' or index bytes of 128 and above sum below 0.
    for (const std::string& nine : {std::string("0!!!!!!!!"), std::string("\x80\x80\x80\x80\x80\x80\x80\x80\x80"),
                                   std::string("\xC0        ")}) {
        const std::uint8_t c = Check(nine);
        // The remainders 0 to 46 added to 44 cover exactly the table's range.
        EXPECT_GE(c, 44);
        EXPECT_LE(c, 90);
    }
    // A remainder of -44 with a truncating division would give a zero byte.
    std::string nine = "000000000";
    nine[0] = static_cast<char>(0x80);  // -128 - 44 = -172
    // -172 + 8 * (48 - 44) = -140; -140 mod 47 = 1 (non-negative), so ','+1.
    EXPECT_EQ(Check(nine), '-');
}

}  // namespace
}  // namespace quellmark
