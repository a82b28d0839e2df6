#include "rx/enhanced/FrameSearch.h"

#include <algorithm>
#include <cmath>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"
#include "rx/enhanced/CharacterAssembler.h"

namespace quellmark {
namespace {

// A character in this much doubt may have been anything.
constexpr float kUnreadable = 0.5f;
// Each element turned widens the search (more readings get a chance to
// check by accident), so it adds this much doubt besides its own. Measured:
// readings with two or three turns placed most of the wrong frames near the
// threshold, and with this cost and a frame doubt of 1.5 none passes.
constexpr float kTurnCost = 0.25f;
// Elements in a character, at most (six and its separator).
constexpr int kLongestCharacter = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Spell(int count, std::uint32_t pattern) {
    if (count < 1 || count > 6) return kNoCharacter;
    return LookupByElements(static_cast<std::uint32_t>(count), pattern).value_or(kNoCharacter);
}

}  // namespace

void FrameSearch::Reset() {
    count_ = 0;
    lastFrameEnd_ = -1;
}

int FrameSearch::Tone(const Reading& reading, std::int64_t index) const {
    for (int f = 0; f < reading.flips; ++f)
        if (reading.flipped[f] == index) return At(index).second;
    return At(index).best;
}

// Reads the ten characters before the character that `end` (a separator)
// closes, and that character, as `reading` has the elements. True when they
// make a frame the check confirms, followed by an index digit.
bool FrameSearch::Read(const Reading& reading, std::int64_t end, std::int64_t oldest, ChosenFrame& frame,
                       std::int64_t& frameStart, std::int64_t& frameEnd) const {
    // Every separator closes one character (a space when none is in progress).
    int separators = 0;
    std::int64_t start = end - 1;
    for (; start >= oldest; --start) {
        if (Tone(reading, start) != kSeparatorTone) continue;
        if (++separators == 1) frameEnd = start;
        if (separators == kFrameLength + 1) break;
    }
    if (start < oldest) return false;
    frameStart = start + 1;
    std::array<char, kFrameLength + 1> characters{};
    int count = 0;
    std::uint32_t pattern = 0;
    int c = 0;
    for (std::int64_t i = frameStart; i <= end; ++i) {
        const int tone = Tone(reading, i);
        if (tone != kSeparatorTone) {
            if (++count > kLongestCharacter) return false;
            pattern = 2 * pattern + (tone == kDashTone ? 1u : 0u);
            continue;
        }
        characters[c++] = count == 0 ? ' ' : Spell(count, pattern);
        if (characters[c - 1] == kNoCharacter && c <= kFrameLength) return false;
        count = 0;
        pattern = 0;
    }
    if (!IsDigit(characters[0])) return false;
    if (FrameCheck(reinterpret_cast<const std::uint8_t*>(characters.data())) !=
        static_cast<std::uint8_t>(characters[kFrameLength - 1]))
        return false;
    frame.slot = characters[0] - '0';
    std::copy_n(characters.begin() + 1, kPayloadLength, frame.payload.begin());
    frame.doubt = kTurnCost * static_cast<float>(reading.flips);
    float nextDoubt = 0.0f;
    for (std::int64_t i = frameStart; i <= end; ++i) {
        const float miss = At(i).miss;
        const bool turned = Tone(reading, i) != At(i).best;
        if (i <= frameEnd) {
            frame.doubt += turned ? 1.0f - miss : miss;
        } else {
            nextDoubt += miss;
            // Turning an element of the next character costs like one in the frame.
            if (turned) frame.doubt += 1.0f - 2.0f * miss;
        }
    }
    const char next = characters[kFrameLength];
    // The next frame is the one after this one, or the first again.
    const bool follows = next == characters[0] + 1 || next == '0';
    // Without the next index to confirm it (the end of a ping) only the plain
    // reading counts: turned readings there placed wrong frames at ping ends.
    return follows || (reading.flips == 0 && nextDoubt >= kUnreadable);
}

std::optional<ChosenFrame> FrameSearch::Push(const std::array<float, kEnhancedTones>& llr, float maxDoubt,
                                             bool alternatives) {
    Element e;
    for (int k = 1; k < kEnhancedTones; ++k)
        if (llr[k] > llr[e.best]) e.best = static_cast<std::uint8_t>(k);
    float second = -INFINITY;
    for (int k = 0; k < kEnhancedTones; ++k)
        if (k != e.best && llr[k] > second) {
            second = llr[k];
            e.second = static_cast<std::uint8_t>(k);
        }
    e.miss = 1.0f / (1.0f + std::exp(std::fmin(llr[e.best] - second, 80.0f)));
    const std::int64_t end = count_++;
    ring_[static_cast<std::size_t>(end % kRing)] = e;
    if (e.best != kSeparatorTone) return std::nullopt;

    const std::int64_t oldest = std::max<std::int64_t>({end - kRing + 1, std::int64_t{0}, lastFrameEnd_});
    // The least certain elements among those a frame ending here could hold.
    std::array<std::int64_t, kWeakest> weakest{};
    int weak = 0;
    if (alternatives) {
        const std::int64_t from = std::max(oldest, end - (kFrameLength + 1) * kLongestCharacter);
        for (std::int64_t i = from; i < end; ++i) {
            if (weak < kWeakest) {
                weakest[weak++] = i;
            } else if (At(i).miss > At(weakest[weak - 1]).miss) {
                weakest[weak - 1] = i;
            } else {
                continue;
            }
            for (int j = weak - 1; j > 0 && At(weakest[j]).miss > At(weakest[j - 1]).miss; --j)
                std::swap(weakest[j], weakest[j - 1]);
        }
    }

    std::optional<ChosenFrame> best;
    std::int64_t bestEnd = 0;
    const auto consider = [&](const Reading& reading) {
        ChosenFrame frame;
        std::int64_t frameStart = 0;
        std::int64_t frameEnd = 0;
        if (!Read(reading, end, oldest, frame, frameStart, frameEnd)) return;
        if (frame.doubt >= maxDoubt || (best && best->doubt <= frame.doubt)) return;
        best = frame;
        bestEnd = frameEnd;
    };
    Reading reading;
    consider(reading);
    for (int a = 0; a < weak; ++a) {
        reading.flipped[0] = weakest[a];
        reading.flips = 1;
        consider(reading);
    }
    if (best) lastFrameEnd_ = bestEnd;
    return best;
}

}  // namespace quellmark
