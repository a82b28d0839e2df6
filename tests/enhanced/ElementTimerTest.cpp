#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "rx/enhanced/ElementTimer.h"
#include "rx/enhanced/ToneCorrelator.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

// The audio as a sound card whose clock is `ppm` fast records it: every
// sample is taken from a little earlier in the sent signal (linear
// interpolation).
std::vector<std::int16_t> Clocked(const std::vector<std::int16_t>& audio, double ppm) {
    std::vector<std::int16_t> out;
    const double step = 1.0 / (1.0 + ppm * 1e-6);
    for (double t = 0.0; t + 1.0 < static_cast<double>(audio.size()); t += step) {
        const auto i = static_cast<std::size_t>(t);
        const double f = t - static_cast<double>(i);
        out.push_back(static_cast<std::int16_t>(std::lround((1.0 - f) * audio[i] + f * audio[i + 1])));
    }
    return out;
}

// Signed distance from b to a on the 32-sample circle.
double CircularOffset(double a, double b) {
    double d = std::fmod(a - b, kElementSamples);
    if (d > kElementSamples / 2) d -= kElementSamples;
    if (d < -kElementSamples / 2) d += kElementSamples;
    return d;
}

// Mean offset of the grid found from where the elements really end, over
// the blocks after the first 80 (16 s, in which the grid and its drift
// settle), for a recording made with a clock `ppm` fast.
double MeanGridOffset(double ppm) {
    constexpr int kLead = 4096;
    const double stretch = 1.0 + ppm * 1e-6;
    const auto audio = Clocked(enhancedtest::Transmission("CQ DE DL1ABC QUELLMARK TEST", 150, kLead), ppm);
    auto correlator = std::make_unique<ToneCorrelator>();
    auto timer = std::make_unique<ElementTimer>();
    double sum = 0.0;
    int blocks = 0;
    for (int b = 0; b * kBlockSize + kBlockSize <= static_cast<int>(audio.size()); ++b) {
        const std::int64_t start = correlator->SamplesSeen();
        correlator->Run(&audio[static_cast<std::size_t>(b) * kBlockSize], kBlockSize, timer->Buffer(),
                        ElementTimer::kHistory);
        timer->Cut(start, [](const ElementSample&) {});
        if (b < 80) continue;
        // The element boundary nearest the middle of the block, in recorded samples.
        const double sentEnd = (static_cast<double>(start) + kBlockSize / 2) / stretch;
        const double boundary = (kLead + kElementSamples * std::round((sentEnd - kLead) / kElementSamples)) * stretch;
        sum += CircularOffset(timer->GridPosition(), boundary);
        ++blocks;
    }
    return sum / blocks;
}

// With a sound card 500 ppm off either way the grid drifts a sample per
// block; the grid found must follow it instead of lagging behind by the
// blocks it averages (2 to 4 samples without following the drift).
TEST(EnhancedElementTimer, FollowsASoundCardClockThatIsOff) {
    const double steady = MeanGridOffset(0.0);
    for (const double ppm : {500.0, -500.0}) EXPECT_NEAR(MeanGridOffset(ppm), steady, 1.5) << ppm << " ppm";
}

}  // namespace
}  // namespace quellmark
