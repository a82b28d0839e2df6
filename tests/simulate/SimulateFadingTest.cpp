/*
 * Checks the simulator's fading by its statistics: steady tones go through it and the output is
 * measured for power distribution, spectral width, correlation between frequencies and
 * repeatability. Faded and Envelope serve the level checks, while the spectrum and two-path checks
 * use transforms of the output instead. Seeds are fixed, so the tolerances need to cover only the
 * scatter of one finite stretch of fading, not a change from run to run.
 */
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

// One period is exactly 8 samples, so a sum of squares over 8 samples gives the tone's power
// whatever its phase. It also puts the tone exactly on bin 32768 of the 2^18 transform below.
constexpr double kToneHz = kRate / 8.0;
// Leaves a factor of about 8 to full scale, so that upward fading swings are not clipped, which
// would lower the measured mean.
constexpr double kAmplitude = 4000.0;

std::vector<std::int16_t> Faded(const ScratchDir& dir, double spreadHz, std::uint64_t seed, int seconds) {
    SimulateOptions options;
    options.fadingHz = spreadHz;
    options.seed = seed;
    return Simulate(dir, Tone(kToneHz, kAmplitude, seconds * 11025), options);
}

// Power of the tone over 8-sample stretches (one period), relative to the unfaded tone's.
std::vector<double> Envelope(const std::vector<std::int16_t>& y) {
    std::vector<double> power;
    // The first and last second stay out of the statistics; 60 s of output gives 79931 values.
    for (std::size_t at = 11025; at + 8 <= y.size() - 11025; at += 8) {
        double sum = 0.0;
        for (std::size_t n = at; n < at + 8; ++n) sum += static_cast<double>(y[n]) * y[n];
        // An unfaded stretch has mean square 4000^2 / 2 = 8000000 and gives 1.0; a fade to half
        // the amplitude gives 0.25.
        power.push_back(sum / 8.0 / (kAmplitude * kAmplitude / 2.0));
    }
    return power;
}

TEST(SimulatedFading, RayleighPowerWithMeanOne) {
    ScratchDir dir;
    const auto power = Envelope(Faded(dir, 5.0, 3, 60));
    ASSERT_FALSE(power.empty());
    double mean = 0.0;
    for (double p : power) mean += p;
    mean /= static_cast<double>(power.size());
    // Neighbouring values are strongly correlated: a minute at 5 Hz holds only some hundreds of
    // independent fades, hence the wide tolerance.
    EXPECT_NEAR(mean, 1.0, 0.25);
    // Rayleigh: the power is exponentially distributed, below a tenth of its
    // mean 9.5 % of the time and above twice its mean 13.5 %.
    const auto share = [&](auto test) {
        return static_cast<double>(std::count_if(power.begin(), power.end(), test)) / static_cast<double>(power.size());
    };
    // Both thresholds follow the measured mean, so an error in level cannot also upset the check
    // of the distribution's shape.
    EXPECT_NEAR(share([&](double p) { return p < 0.1 * mean; }), 0.095, 0.04);
    EXPECT_NEAR(share([&](double p) { return p > 2.0 * mean; }), 0.135, 0.05);
}

TEST(SimulatedFading, SpectrumSpreadsAsAsked) {
    // Share of the tone's power within +-0.5 Hz and within +-(spread) of it.
    struct Case { double spreadHz; double narrowAtMost; double wideAtLeast; };
    // The upper limit on the narrow share catches fading that is too slow or absent, as a steady
    // tone would give nearly 1; the lower limit on the wide share catches fading that is too fast.
    const Case cases[] = {{1.0, 0.75, 0.9}, {5.0, 0.3, 0.9}};
    for (const Case& c : cases) {
        ScratchDir dir;
        const auto y = Faded(dir, c.spreadHz, 7, 40);
        constexpr std::size_t kSize = 1 << 18;  // 23.8 s, 0.042 Hz bins
        const auto power = PowerSpectrum(y, 11025, kSize);
        double total = 0.0, narrow = 0.0, wide = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double off = std::fabs(BinHz(k, kSize) - kToneHz);
            // Only the tone's neighbourhood counts towards the total, so power far away in the
            // spectrum cannot dilute the shares.
            if (off > 50.0) continue;
            total += power[k];
            if (off <= 0.5) narrow += power[k];
            if (off <= c.spreadHz) wide += power[k];
        }
        EXPECT_LT(narrow / total, c.narrowAtMost) << c.spreadHz << " Hz";
        EXPECT_GT(wide / total, c.wideAtLeast) << c.spreadHz << " Hz";
    }
}

// Power of two tones 258 Hz apart (bins 32 and 38 of 256 samples) through the
// channel, window by window: with one path they fade together; with two paths
// 1.9 ms apart (about half a cycle of their difference) independently.
double ToneFadingCorrelation(int paths) {
    constexpr int kWindow = 256;
    constexpr int kSeconds = 60;
    // Both tones complete whole cycles in a window, so neither leaks into the other's bin. At half
    // amplitude each, their sum peaks at no more than kAmplitude.
    auto input = Tone(32.0 * kRate / kWindow, kAmplitude / 2, kSeconds * 11025);
    const auto other = Tone(38.0 * kRate / kWindow, kAmplitude / 2, kSeconds * 11025);
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<std::int16_t>(input[i] + other[i]);
    tooltest::ScratchDir dir;
    SimulateOptions options;
    options.fadingHz = 1.0;
    options.fadingPaths = paths;
    // 258.4 Hz * 1.935 ms = 0.5 cycle: where the paths add for one tone they subtract for the
    // other, which makes the two powers uncorrelated if the paths are independent and equally
    // strong.
    if (paths == 2) options.pathDelayMs = 1.935;
    options.seed = 5;
    const auto y = Simulate(dir, input, options);
    std::vector<double> a, b;
    // A window lasts 23 ms, short against fading of 1 Hz, so the channel hardly changes within it.
    for (std::size_t at = 11025; at + kWindow <= y.size() - 11025; at += kWindow) {
        std::complex<double> x, z;
        for (int n = 0; n < kWindow; ++n) {
            const double v = y[at + n];
            x += v * std::polar(1.0, -2.0 * M_PI * 32 * n / kWindow);
            z += v * std::polar(1.0, -2.0 * M_PI * 38 * n / kWindow);
        }
        a.push_back(std::norm(x));
        b.push_back(std::norm(z));
    }
    const auto mean = [](const std::vector<double>& v) {
        double m = 0.0;
        for (double x : v) m += x;
        return m / static_cast<double>(v.size());
    };
    const double ma = mean(a), mb = mean(b);
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // Normalised to -1..1, so the tones' levels cancel out. Without any variation this is 0/0, and
    // the NaN fails both comparisons in the test below.
    return ab / std::sqrt(aa * bb);
}

TEST(SimulatedFading, TwoPathsFadeDifferentlyAcrossTheBand) {
    EXPECT_GT(ToneFadingCorrelation(1), 0.95);
    EXPECT_LT(std::fabs(ToneFadingCorrelation(2)), 0.3);
}

// Independent paths add in power: two at full strength each would give a mean near 2, so this
// fails unless the power is shared between them.
TEST(SimulatedFading, TwoPathsKeepMeanPowerOne) {
    ScratchDir dir;
    SimulateOptions options;
    options.fadingHz = 5.0;
    options.fadingPaths = 2;
    options.seed = 3;
    const auto power = Envelope(Simulate(dir, Tone(kToneHz, kAmplitude, 60 * 11025), options));
    ASSERT_FALSE(power.empty());
    double mean = 0.0;
    for (double p : power) mean += p;
    EXPECT_NEAR(mean / static_cast<double>(power.size()), 1.0, 0.25);
}

TEST(SimulatedFading, SameSeedSameFadingOtherSeedOther) {
    // One directory serves all three runs, because Simulate returns the samples in memory before
    // the next run overwrites the files.
    ScratchDir dir;
    const auto a = Faded(dir, 1.0, 11, 3);
    const auto b = Faded(dir, 1.0, 11, 3);
    const auto c = Faded(dir, 1.0, 12, 3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace quellmark
