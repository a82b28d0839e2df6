/*
 * Feeds generated 16-bit samples to the input level measurement and checks peak, RMS and clip
 * flag. The sine cases cover ordinary and overdriven input; the second test covers silence, a
 * single full-scale sample and an empty buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "station/operating/InputLevel.h"

namespace quellmark {
namespace {

// Clamping comes before the narrowing to 16 bits: amplitude 60000 would not fit, and so it gets
// flat tops at the limits as an overdriven input does.
std::vector<std::int16_t> Sine(double amplitude, std::size_t count = 2048) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double x = amplitude * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 11025.0);
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(x, -32768.0, 32767.0)));
    }
    return samples;
}

TEST(InputLevel, SineLevelsInDbfs) {
    struct Case {
        double amplitude;
        double peak;
        double rms;
        bool clipped;
    };
    // Levels are relative to 32768: 16384 is half of it, 20*log10(0.5) = -6.0 dB, and a sine's RMS
    // lies 3 dB lower, at -9.0.
    const Case cases[] = {
        {32767, 0.0, -3.0, true},      // full scale: at the converter's limit
        {16384, -6.0, -9.0, false},    // half scale
        {328, -40.0, -43.0, false},    // a quiet input
        {60000, 0.0, -1.3, true},      // driven into clipping: squared-off, louder RMS
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        const std::vector<std::int16_t> samples = Sine(c.amplitude);
        const InputLevel level = MeasureInputLevel(samples.data(), samples.size());
        EXPECT_NEAR(level.peakDbfs, c.peak, 0.1);
        EXPECT_NEAR(level.rmsDbfs, c.rms, 0.35);
        EXPECT_EQ(level.clipped, c.clipped);
    }
}

TEST(InputLevel, SilenceAndOneFullScaleSample) {
    std::vector<std::int16_t> samples(2048, 0);
    InputLevel level = MeasureInputLevel(samples.data(), samples.size());
    EXPECT_EQ(level.peakDbfs, InputLevel::kSilence);
    EXPECT_EQ(level.rmsDbfs, InputLevel::kSilence);
    EXPECT_FALSE(level.clipped);
    samples[100] = -32768;  // one sample at the negative limit is a clip
    level = MeasureInputLevel(samples.data(), samples.size());
    EXPECT_NEAR(level.peakDbfs, 0.0, 1e-9);
    EXPECT_TRUE(level.clipped);
    // The full-scale sample is still in the buffer, but a count of 0 must read as silence.
    EXPECT_EQ(MeasureInputLevel(samples.data(), 0).peakDbfs, InputLevel::kSilence);
}

}  // namespace
}  // namespace quellmark
