#pragma once
#include <array>
#include <cstdint>

#include "rx/enhanced/ElementTimer.h"

namespace quellmark {

// Soft decision on one element: the log-likelihood of each tone (up to a
// common constant), so that readings of the same element add up.
struct ElementSoft {
    std::int64_t index = 0;
    std::array<float, kEnhancedTones> llr{};
    float snr = 0.0f;  // estimated element energy over noise energy
};

// Coherent detection. The tones are phase-continuous, so the sum of one
// tone's filter outputs over the neighbouring elements points along that
// tone's phase whichever elements carried it (the others add only noise): no
// decisions are needed to learn the phase. Each element is then judged by the
// real part of its outputs along those phases, scaled by the estimated
// amplitude over the noise. Decisions come out kLongReach elements late.
class CoherentDetector {
public:
    // Elements on each side that give the phase: the long reach on a steady
    // channel, the short one when the channel fades faster than the long
    // reference can follow.
    static constexpr int kLongReach = 64;
    static constexpr int kShortReach = 16;

    // Takes the next element; returns true and fills `out` once an element
    // has all its neighbours.
    bool Push(const ElementSample& element, ElementSoft& out);

    // Leaves out the phase (judging by tone energies) or the long reference.
    void Configure(bool coherent, bool longReach) {
        coherent_ = coherent;
        longReach_ = longReach;
    }

private:
    static constexpr int kSpan = 2 * kLongReach + 1;

    std::array<ElementSample, kSpan> ring_{};
    int filled_ = 0;
    int next_ = 0;
    double noise_ = 0.0;  // mean squared magnitude of one filter output's noise
    double weakNoise_ = 0.0;  // the same from the two weaker tones of each element
    bool noiseKnown_ = false;
    bool coherent_ = true;
    bool longReach_ = true;
};

}  // namespace quellmark
