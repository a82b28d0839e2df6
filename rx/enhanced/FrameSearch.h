#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/ToneCorrelator.h"

namespace quellmark {

// Lets the check character choose among the likeliest readings of a frame at
// the level of elements. A misread element does more than change a letter: a
// separator read as a dot joins two characters, a dot read as a separator
// splits one, and every character after it slides. So the readings tried are
// the plain element decisions and those with one of the kWeakest least
// certain elements turned to its second likeliest tone, each read into
// characters again from scratch. (Two turned elements always cost more doubt
// than the guard allows: each costs at least half an expected misread plus
// kTurnCost.)
//
// A reading is doubted by the expected number of its elements that are wrong
// (an element kept counts the probability that its decision is wrong, a
// turned one the probability that it was right). The same guard as for
// characters applies: only a reading in less doubt than `maxDoubt`, whose
// first character is an index digit and which is followed by the next frame's
// index digit or by a character that could not be read clearly (the end of a
// ping), is a frame.
class FrameSearch {
public:
    static constexpr int kWeakest = 8;
    static constexpr int kMaxFlips = 1;

    // Takes the next element's log-likelihoods; returns the frame that ends
    // with the character this element closes (if any). Without `alternatives`
    // only the plain reading is tried.
    std::optional<ChosenFrame> Push(const std::array<float, kEnhancedTones>& llr, float maxDoubt,
                                    bool alternatives);
    void Reset();

private:
    static constexpr int kRing = 128;  // elements kept: a frame and the next character, with room

    struct Element {
        std::uint8_t best = 0;
        std::uint8_t second = 0;
        float miss = 0.0f;  // probability that `best` is wrong
    };
    struct Reading {
        std::array<std::int64_t, kMaxFlips> flipped{};
        int flips = 0;
    };

    const Element& At(std::int64_t index) const { return ring_[static_cast<std::size_t>(index % kRing)]; }
    int Tone(const Reading& reading, std::int64_t index) const;
    bool Read(const Reading& reading, std::int64_t end, std::int64_t oldest, ChosenFrame& frame,
              std::int64_t& frameStart, std::int64_t& frameEnd) const;

    std::array<Element, kRing> ring_{};
    std::int64_t count_ = 0;
    std::int64_t lastFrameEnd_ = -1;
};

}  // namespace quellmark
