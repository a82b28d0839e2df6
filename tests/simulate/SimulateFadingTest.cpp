#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/simulate/SimulateTestSupport.h"

namespace quellmark {
namespace {

using namespace simtest;
using tooltest::ScratchDir;

constexpr double kToneHz = kRate / 8.0;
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
    for (std::size_t at = 11025; at + 8 <= y.size() - 11025; at += 8) {
        double sum = 0.0;
        for (std::size_t n = at; n < at + 8; ++n) sum += static_cast<double>(y[n]) * y[n];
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
    EXPECT_NEAR(mean, 1.0, 0.25);
    // Rayleigh: the power is exponentially distributed, below a tenth of its
    // mean 9.5 % of the time and above twice its mean 13.5 %.
    const auto share = [&](auto test) {
        return static_cast<double>(std::count_if(power.begin(), power.end(), test)) / static_cast<double>(power.size());
    };
    EXPECT_NEAR(share([&](double p) { return p < 0.1 * mean; }), 0.095, 0.04);
    EXPECT_NEAR(share([&](double p) { return p > 2.0 * mean; }), 0.135, 0.05);
}

TEST(SimulatedFading, SpectrumSpreadsAsAsked) {
    // Share of the tone's power within +-0.5 Hz and within +-(spread) of it.
    struct Case { double spreadHz; double narrowAtMost; double wideAtLeast; };
    const Case cases[] = {{1.0, 0.75, 0.9}, {5.0, 0.3, 0.9}};
    for (const Case& c : cases) {
        ScratchDir dir;
        const auto y = Faded(dir, c.spreadHz, 7, 40);
        constexpr std::size_t kSize = 1 << 18;  // 23.8 s, 0.042 Hz bins
        const auto power = PowerSpectrum(y, 11025, kSize);
        double total = 0.0, narrow = 0.0, wide = 0.0;
        for (std::size_t k = 0; k < power.size(); ++k) {
            const double off = std::fabs(BinHz(k, kSize) - kToneHz);
            if (off > 50.0) continue;
            total += power[k];
            if (off <= 0.5) narrow += power[k];
            if (off <= c.spreadHz) wide += power[k];
        }
        EXPECT_LT(narrow / total, c.narrowAtMost) << c.spreadHz << " Hz";
        EXPECT_GT(wide / total, c.wideAtLeast) << c.spreadHz << " Hz";
    }
}

TEST(SimulatedFading, SameSeedSameFadingOtherSeedOther) {
    ScratchDir dir;
    const auto a = Faded(dir, 1.0, 11, 3);
    const auto b = Faded(dir, 1.0, 11, 3);
    const auto c = Faded(dir, 1.0, 12, 3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace quellmark
