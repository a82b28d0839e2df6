#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>

#include "rx/enhanced/CoherentDetector.h"

namespace quellmark {
namespace {

// Filter outputs of element `n`: noise on every tone, and `signal` (amplitude
// and phase) on the tone it carries.
ElementSample NoisyElement(int n, int carried, std::complex<double> signal, std::normal_distribution<double>& noise,
                           std::mt19937& random) {
    ElementSample e;
    e.index = n;
    for (int k = 0; k < kEnhancedTones; ++k) {
        std::complex<double> v(noise(random), noise(random));
        if (k == carried) v += signal;
        e.tone[k] = std::complex<float>(v);
    }
    return e;
}

struct TurnCase {
    const char* name;
    double amplitude;  // of the carried tone's filter output
    double noise;      // standard deviation of each filter output's parts
    int mostErrors;
};

// A fading channel turns the phase over in a deep fade. The element stream
// here keeps its amplitude and turns by half a turn at once, the hardest
// case for a phase reference: the elements after the turn must still be
// decided by their own tone, noise-free and with noise at a usable level.
class PhaseTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PhaseTurn, ElementsOnBothSidesAreDecidedRight) {
    const TurnCase& c = GetParam();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tone(0, kEnhancedTones - 1);
    std::normal_distribution<double> noise(0.0, c.noise);
    constexpr int kElements = 600;
    constexpr int kTurnAt = 300;
    std::array<int, kElements> sent{};
    CoherentDetector detector;
    int decided = 0;
    int errors = 0;
    for (int n = 0; n < kElements + CoherentDetector::kLongReach; ++n) {
        const int carried = tone(random);
        if (n < kElements) sent[n] = carried;
        const double phase = (n < kTurnAt ? 0.4 : 0.4 + M_PI) + 0.2 * carried;
        const ElementSample e = NoisyElement(n, carried, std::polar(c.amplitude, phase), noise, random);
        ElementSoft out;
        if (!detector.Push(e, out) || out.index >= kElements) continue;
        int best = 0;
        for (int k = 1; k < kEnhancedTones; ++k)
            if (out.llr[k] > out.llr[best]) best = k;
        ++decided;
        if (best != sent[out.index]) ++errors;
    }
    // The first kLongReach elements only serve as neighbours.
    EXPECT_EQ(decided, kElements - CoherentDetector::kLongReach);
    EXPECT_LE(errors, c.mostErrors);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseTurn,
                         ::testing::Values(TurnCase{"NoiseFree", 1000.0, 0.0, 0},
                                           TurnCase{"ElementSnr12dB", 4000.0, 1000.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Noise next to a strong ping must not borrow the ping's amplitude: read
// with the ping's certainty, a few noise elements before it make a
// character that was never sent (an index digit, say) out of nothing.
TEST(CoherentDetectorEdges, NoiseBesideAPingStaysUncertainAndThePingIsReadRight) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> tone(0, kEnhancedTones - 1);
    std::normal_distribution<double> noise(0.0, 100.0);
    constexpr int kPingStart = 300;
    constexpr int kPingEnd = 400;  // an element of 10000 over noise parts of 100: about +37 dB
    constexpr int kElements = 600;
    std::array<int, kElements> sent{};
    CoherentDetector detector;
    double largestNoiseMargin = 0.0;
    int pingErrors = 0;
    for (int n = 0; n < kElements + CoherentDetector::kLongReach; ++n) {
        const bool ping = n >= kPingStart && n < kPingEnd;
        const int carried = tone(random);
        if (n < kElements) sent[n] = carried;
        const std::complex<double> signal = ping ? std::polar(10000.0, 0.3 * carried) : 0.0;
        const ElementSample e = NoisyElement(n, carried, signal, noise, random);
        ElementSoft out;
        if (!detector.Push(e, out) || out.index >= kElements) continue;
        std::array<float, kEnhancedTones> llr = out.llr;
        std::sort(llr.begin(), llr.end());
        const bool inPing = out.index >= kPingStart && out.index < kPingEnd;
        const bool beside = (out.index >= kPingStart - 4 && out.index < kPingStart) ||
                            (out.index >= kPingEnd && out.index < kPingEnd + 4);
        if (beside) largestNoiseMargin = std::max(largestNoiseMargin, static_cast<double>(llr[2] - llr[1]));
        if (inPing && out.llr[sent[out.index]] != llr[2]) ++pingErrors;
    }
    EXPECT_EQ(pingErrors, 0);
    // A margin of 3 leaves about one chance in twenty that the element is misread.
    EXPECT_LT(largestNoiseMargin, 3.0);
}

}  // namespace
}  // namespace quellmark
