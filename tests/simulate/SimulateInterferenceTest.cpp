#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "tests/simulate/SimulateTestSupport.h"

namespace quellmark {
namespace {

using namespace simtest;
using tooltest::ScratchDir;

// Power of `y` in the DFT bin at `hz` over samples [from, from + n), as the
// mean square of the sine it stands for.
double TonePower(const std::vector<std::int16_t>& y, double hz, std::size_t from, std::size_t n) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(y[from + i]) * std::polar(1.0, -2.0 * M_PI * hz * i / kRate);
    return 2.0 * std::norm(sum) / (static_cast<double>(n) * n);
}

// A carrier lies at its frequency, the stated dB above the signal at --snr,
// from the first sample (the lead included) to the last.
TEST(SimulatedInterference, ACarrierIsSteadyAtItsFrequencyAndLevel) {
    ScratchDir dir;
    SimulateOptions options;
    options.snrDb = 20.0;
    options.leadSeconds = 0.5;
    options.carrier = CarrierOption{1000.0, 10.0};
    const auto signal = Tone(1500.0, 8000.0, 2 * 11025);
    const auto y = Simulate(dir, signal, options);
    ASSERT_EQ(y.size(), 2u * 11025u + 5513u);  // the lead rounds to 5513 samples
    const std::size_t n = 4410;  // 0.4 s: whole cycles of both tones
    const double signalPower = TonePower(y, 1500.0, 11025, n);
    EXPECT_NEAR(10.0 * std::log10(TonePower(y, 1000.0, 11025, n) / signalPower), 10.0, 0.2);
    EXPECT_NEAR(TonePower(y, 1000.0, 0, n) / TonePower(y, 1000.0, 11025, n), 1.0, 0.05);  // in the lead too
    // Turned down with it: the loudest signal, the noise and the carrier
    // together keep the usual RMS.
    double sum = 0.0;
    for (std::size_t i = 5513; i < y.size(); ++i) sum += static_cast<double>(y[i]) * y[i];
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(y.size() - 5513)), kNoisyOutputRms, 0.03 * kNoisyOutputRms);
}

// Clicks come at about their rate, each a millisecond long and the stated dB
// above the signal; the noise between them is the same as without them.
TEST(SimulatedInterference, ClicksComeAtTheirRateAndLevel) {
    ScratchDir dir;
    SimulateOptions options;
    options.snrDb = 0.0;
    options.seed = 9;
    const auto signal = Tone(1500.0, 8000.0, 20 * 11025);
    const auto quiet = Simulate(dir, signal, options);
    options.impulses = ClicksOption{5.0, 20.0};
    const auto clicked = Simulate(dir, signal, options);
    ASSERT_EQ(quiet.size(), clicked.size());
    // The output is turned down by a known factor: the same noise, scaled.
    double cross = 0.0, quietPower = 0.0;
    std::vector<bool> inClick(clicked.size(), false);
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        cross += static_cast<double>(quiet[i]) * clicked[i];
        quietPower += static_cast<double>(quiet[i]) * quiet[i];
    }
    const double scale = cross / quietPower;
    ASSERT_LT(scale, 1.0);
    int clicks = 0;
    double clickPower = 0.0;
    int clickSamples = 0;
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        const double extra = clicked[i] - scale * quiet[i];
        if (std::fabs(extra) < 2.0) continue;
        if (i == 0 || !inClick[i - 1]) ++clicks;
        inClick[i] = true;
        clickPower += extra * extra;
        ++clickSamples;
    }
    EXPECT_GE(clicks, 70);  // 100 expected in 20 s
    EXPECT_LE(clicks, 130);
    EXPECT_NEAR(static_cast<double>(clickSamples) / clicks, 11.0, 1.5);
    // The signal's power at 0 dB SNR, turned down with the rest.
    const double signalPower = scale * scale * TonePower(quiet, 1500.0, 0, 44100);
    EXPECT_NEAR(10.0 * std::log10(clickPower / clickSamples / signalPower), 20.0, 1.0);
    // The same seed gives the same clicks.
    EXPECT_EQ(Simulate(dir, signal, options), clicked);
}

}  // namespace
}  // namespace quellmark
