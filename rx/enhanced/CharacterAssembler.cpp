/*
 * Each element goes to its likeliest tone; dashes and dots build up a bit pattern until a
 * separator closes it and the table lookup names the character. Doubt is added up along the way,
 * and the dash or dot with the smallest margin is remembered for the alternative reading. State
 * carries over between calls, so a new stream needs a Reset first.
 */
#include "rx/enhanced/CharacterAssembler.h"

#include <cmath>

#include "core/CharCodeTable.h"

namespace quellmark {
namespace {

// Probability that a decision with this log-likelihood margin is wrong.
float MissProbability(float margin) { return 1.0f / (1.0f + std::exp(std::fmin(margin, 80.0f))); }

char Spell(int count, std::uint32_t pattern) {
    if (count < 1 || count > 6) return kNoCharacter;
    return LookupByElements(static_cast<std::uint32_t>(count), pattern).value_or(kNoCharacter);
}

}  // namespace

void CharacterAssembler::Reset() {
    inCharacter_ = false;
    count_ = 0;
    pattern_ = 0;
    doubt_ = 0.0f;
    weakestAt_ = -1;
}

std::optional<ReadCharacter> CharacterAssembler::Push(const std::array<float, kEnhancedTones>& llr) {
    int best = 0;
    for (int k = 1; k < kEnhancedTones; ++k)
        if (llr[k] > llr[best]) best = k;
    float second = -INFINITY;
    for (int k = 0; k < kEnhancedTones; ++k)
        if (k != best && llr[k] > second) second = llr[k];
    const float miss = MissProbability(llr[best] - second);

    if (best == kSeparatorTone) {
        ReadCharacter read;
        if (!inCharacter_) {
            read.character = ' ';
            read.doubt = miss;
            return read;
        }
        read.character = Spell(count_, pattern_);
        read.doubt = doubt_ + miss;
        if (weakestAt_ >= 0) {
            // The first element sits in the highest bit: with dash dot dot (100) and the first
            // weakest, bit 3 - 1 - 0 = 2 turns over, giving 000.
            const std::uint32_t flipped = pattern_ ^ (1u << (count_ - 1 - weakestAt_));
            read.alternative = Spell(count_, flipped);
            // Turning the element over changes its error chance from p to 1 - p; at margin 0, p is
            // 0.5 and both readings are equally doubtful.
            read.alternativeDoubt = read.doubt + 1.0f - 2.0f * MissProbability(weakestFlip_);
        }
        Reset();
        return read;
    }
    if (!inCharacter_) {
        inCharacter_ = true;
        count_ = 0;
        pattern_ = 0;
        doubt_ = 0.0f;
        weakestAt_ = -1;
    }
    // Counting stops at seven, one more than Spell accepts, so an overlong run yields
    // kNoCharacter, not its first six elements.
    if (count_ < kMaxElements) {
        const float flipMargin = std::fabs(llr[kDashTone] - llr[kDotTone]);
        if (weakestAt_ < 0 || flipMargin < weakestFlip_) {
            weakestFlip_ = flipMargin;
            weakestAt_ = count_;
        }
        pattern_ = 2 * pattern_ + (best == kDashTone ? 1u : 0u);
        ++count_;
    }
    doubt_ += miss;
    return std::nullopt;
}

}  // namespace quellmark
