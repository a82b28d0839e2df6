/*
 * Tests the plain transforms for size, scaling and direction, then uses them as the reference for
 * FftPlan. Buffers hold interleaved real and imaginary floats, so n points take 2 * n entries, and
 * the transforms work in place. FftAnalyse corresponds to a plan with sign +1 and FftSynthesise to
 * one with sign -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/Fft.h"

namespace quellmark {
namespace {

// A fixed seed repeats the same buffer on every run, so a failure can be reproduced from the seed
// in its message.
std::vector<float> RandomBuffer(int nn, unsigned seed, float scale) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-scale, scale);
    std::vector<float> v(2 * nn);
    for (auto& x : v) x = dist(rng);
    return v;
}

// Comparing bytes is stricter than ==, since it also tells +0 from -0. The count is in floats,
// twice the number of points.
bool BitIdentical(const float* a, const float* b, int count) { return std::memcmp(a, b, count * sizeof(float)) == 0; }

TEST(Fft, SizeOneIsUnchanged) {
    float d[2] = {3.5f, -1.25f};
    FftAnalyse(d, 1);
    EXPECT_EQ(d[0], 3.5f);
    EXPECT_EQ(d[1], -1.25f);
}

// Neither direction scales its result, so bin 0 holds the plain sum 2048 * 0.75 = 1536.
TEST(Fft, ConstantInputGoesToBinZero) {
    for (int dir = 0; dir < 2; ++dir) {
        std::vector<float> d(2 * 2048);
        for (int k = 0; k < 2048; ++k) d[2 * k] = 0.75f;
        dir == 0 ? FftAnalyse(d.data(), 2048) : FftSynthesise(d.data(), 2048);
        EXPECT_NEAR(d[0], 2048 * 0.75, 1e-2);
        for (int k = 1; k < 2048; ++k) ASSERT_NEAR(std::hypot(d[2 * k], d[2 * k + 1]), 0.0, 1e-2) << k;
    }
}

TEST(Fft, DirectionOfTheExponent) {
    // A unit vector turning three times in 16 points with a positive angle tells the two
    // directions apart.
    auto tone = [] {
        std::vector<float> d(32);
        for (int m = 0; m < 16; ++m) {
            d[2 * m] = static_cast<float>(std::cos(2 * M_PI * 3 * m / 16));
            d[2 * m + 1] = static_cast<float>(std::sin(2 * M_PI * 3 * m / 16));
        }
        return d;
    };
    auto peak = [](const std::vector<float>& d) {
        int best = 0;
        for (int k = 1; k < 16; ++k)
            if (std::hypot(d[2 * k], d[2 * k + 1]) > std::hypot(d[2 * best], d[2 * best + 1])) best = k;
        // In the matching bin all 16 unit samples add in phase, which gives a magnitude of 16.
        EXPECT_NEAR(std::hypot(d[2 * best], d[2 * best + 1]), 16.0, 1e-3);
        return best;
    };
    auto a = tone();
    FftAnalyse(a.data(), 16);
    // The analysis uses a positive exponent, so the tone is cancelled at bin -3, which is 16 - 3 =
    // 13. The synthesis uses a negative one and peaks at 3.
    EXPECT_EQ(peak(a), 13);
    auto s = tone();
    FftSynthesise(s.data(), 16);
    EXPECT_EQ(peak(s), 3);
}

// With no division by n in either direction, an input of 0.5 comes back as 1024.
TEST(Fft, RoundTripScalesByN) {
    auto d = RandomBuffer(2048, 7, 1.0f);
    const auto original = d;
    FftAnalyse(d.data(), 2048);
    FftSynthesise(d.data(), 2048);
    for (int i = 0; i < 4096; ++i) ASSERT_NEAR(d[i], 2048 * original[i], 2e-2);
}

// Any change to the order or grouping of the plan's float operations can alter the last bit and
// fail here, even if the result is just as accurate. Both forms of the constructor must match the
// plain transform.
TEST(FftPlan, MatchesTheLiteralTransformBitForBit) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (int sign : {+1, -1}) {
            auto literal = RandomBuffer(2048, seed, 1e3f);
            auto planned = literal;
            auto scalar = literal;
            sign > 0 ? FftAnalyse(literal.data(), 2048) : FftSynthesise(literal.data(), 2048);
            FftPlan<2048>(sign).Run(planned.data());
            FftPlan<2048>(sign, false).Run(scalar.data());
            ASSERT_TRUE(BitIdentical(literal.data(), planned.data(), 4096)) << "seed " << seed << " sign " << sign;
            ASSERT_TRUE(BitIdentical(literal.data(), scalar.data(), 4096)) << "seed " << seed << " sign " << sign;

            auto literal16 = RandomBuffer(16, seed, 1.0f);
            auto planned16 = literal16;
            sign > 0 ? FftAnalyse(literal16.data(), 16) : FftSynthesise(literal16.data(), 16);
            FftPlan<16>(sign).Run(planned16.data());
            ASSERT_TRUE(BitIdentical(literal16.data(), planned16.data(), 32));
        }
    }
}

// Band limits are inclusive, so {436, 586} copies 151 bins and {1000, 1000} just one. Only real
// parts are compared, and only for outputs 511 to 1534, so nothing is checked about the imaginary
// parts or the other outputs.
TEST(FftPlan, BandLimitedRunGivesTheSameRealOutputs) {
    const FftPlan<2048> plan(-1);
    struct Band { int first, last; };
    for (const Band band : {Band{436, 586}, Band{180, 842}, Band{0, 2047}, Band{1000, 1000}}) {
        auto spectrum = RandomBuffer(2048, 11, 50.0f);
        std::vector<float> full(4096, 0.0f);
        // Bins outside the band stay zero, so the full transform and the limited run start from
        // the same spectrum.
        std::memcpy(&full[2 * band.first], &spectrum[2 * band.first], 2 * (band.last - band.first + 1) * sizeof(float));
        auto pruned = full;
        FftSynthesise(full.data(), 2048);
        plan.RunBandLimited(pruned.data(), band.first, band.last, 511);
        for (int k = 511; k < 511 + 1024; ++k)
            ASSERT_EQ(std::memcmp(&full[2 * k], &pruned[2 * k], sizeof(float)), 0) << band.first << " " << k;
    }
}

}  // namespace
}  // namespace quellmark
