/*
 * Tests the plain reading of ten characters, then those with one character exchanged, and keeps
 * the least doubtful one that passes both the check and the test of the following index. Cheap
 * tests on the first and the following character turn most windows away before any check is
 * computed.
 */
#include "rx/enhanced/FrameChooser.h"

#include <cstdint>

namespace quellmark {
namespace {

// A character in this much doubt may have been anything.
constexpr float kUnreadable = 0.5f;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Checks(const std::array<char, kFrameLength>& frame) {
    if (!IsDigit(frame[0])) return false;
    for (char c : frame)
        if (c == kNoCharacter || c == 0) return false;
    return FrameCheck(reinterpret_cast<const std::uint8_t*>(frame.data())) == static_cast<std::uint8_t>(frame[9]);
}

}  // namespace

std::optional<ChosenFrame> ChooseFrame(const std::array<ReadCharacter, kFrameLength>& window,
                                       const ReadCharacter& next, float maxDoubt, bool alternatives) {
    const bool unreadable = next.doubt >= kUnreadable;
    // The alternative reading of `next` counts only while it is plausible.
    const char nextAlternative = next.alternativeDoubt < kUnreadable ? next.alternative : 0;
    // Without a possible index digit after the window, only an unreadable character there lets the
    // search go on.
    if (!IsDigit(next.character) && !IsDigit(nextAlternative) && !unreadable) return std::nullopt;
    std::array<char, kFrameLength> frame{};
    // Covers the ten characters; the doubt of `next` is not part of it.
    float total = 0.0f;
    for (int i = 0; i < kFrameLength; ++i) {
        frame[i] = window[i].character;
        total += window[i].doubt;
    }
    if (!IsDigit(frame[0]) && !IsDigit(window[0].alternative)) return std::nullopt;

    std::optional<ChosenFrame> best;
    const auto consider = [&](const std::array<char, kFrameLength>& reading, float doubt) {
        // A tie keeps the reading considered first, so the plain one wins over an equally doubtful
        // alternative.
        if (doubt >= maxDoubt || (best && best->doubt <= doubt) || !Checks(reading)) return;
        // A payload digit after ten characters that happen to check is no
        // next index.
        if (!unreadable && !IsNextIndex(next.character, reading[0]) && !IsNextIndex(nextAlternative, reading[0])) return;
        ChosenFrame chosen;
        chosen.slot = reading[0] - '0';
        for (int i = 0; i < kPayloadLength; ++i) chosen.payload[i] = reading[1 + i];
        chosen.doubt = doubt;
        best = chosen;
    };
    consider(frame, total);
    for (int i = 0; alternatives && i < kFrameLength; ++i) {
        const char alternative = window[i].alternative;
        if (alternative == 0 || alternative == kNoCharacter) continue;
        // Starts again from the plain reading, so that exchanges never add up.
        std::array<char, kFrameLength> reading = frame;
        reading[i] = alternative;
        // Swaps one character's share of the sum: a total of 0.3 with 0.2 replaced by 0.5 becomes
        // 0.6.
        consider(reading, total - window[i].doubt + window[i].alternativeDoubt);
    }
    return best;
}

}  // namespace quellmark
