#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "rx/enhanced/ToneCorrelator.h"

namespace quellmark {

inline constexpr int kDashTone = 0;
inline constexpr int kSeparatorTone = 1;
inline constexpr int kDotTone = 2;
inline constexpr char kNoCharacter = '#';  // elements that spell no table entry

// A character read from soft element decisions, with how much to doubt it:
// the summed probabilities that its elements were misread. The alternative
// is the reading with its least certain dash or dot turned over.
struct ReadCharacter {
    char character = kNoCharacter;
    char alternative = 0;  // 0: none
    float doubt = 0.0f;
    float alternativeDoubt = 0.0f;
};

// Turns element log-likelihoods into characters as the station's code
// defines them: dashes and dots closed by a separator, and a separator with
// no character in progress read as a space.
class CharacterAssembler {
public:
    std::optional<ReadCharacter> Push(const std::array<float, kEnhancedTones>& llr);
    void Reset();

private:
    static constexpr int kMaxElements = 7;

    bool inCharacter_ = false;
    int count_ = 0;
    std::uint32_t pattern_ = 0;
    float doubt_ = 0.0f;
    float weakestFlip_ = 0.0f;  // dash/dot margin of the least certain element
    int weakestAt_ = -1;
};

}  // namespace quellmark
