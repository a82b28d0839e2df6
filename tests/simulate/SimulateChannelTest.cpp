/*
 * Measures what the simulator does to synthetic tones: ping envelopes, frequency offset, clock
 * error and input conversion. Most tests build a signal with Tone(), pass it through Simulate()
 * with one kind of option set, and examine the returned samples in time with LocalAmplitude or in
 * frequency with PeakHz and PowerSpectrum. The last test calls RunSimulate on a stereo file
 * instead, so that it can also check the note and the format of the written file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/simulate/SimulateTestSupport.h"

namespace quellmark {
namespace {

using namespace simtest;
using tooltest::ScratchDir;

// Amplitude of a tone with an 8-sample period (rate / 8), from the eight
// samples centred on `seconds`.
double LocalAmplitude(const std::vector<std::int16_t>& y, double seconds) {
    // The centre must lie at least four samples from either end of y, since the loop indexes from
    // centre - 4 to centre + 3.
    const auto centre = static_cast<std::size_t>(std::lround(seconds * kRate));
    double sum = 0.0;
    for (std::size_t n = centre - 4; n < centre + 4; ++n) sum += static_cast<double>(y[n]) * y[n];
    // The mean square of a sine over one whole period is half its squared amplitude, so doubling
    // it before the root gives the amplitude whatever the phase.
    return std::sqrt(2.0 * sum / 8.0);
}

struct EnvelopePoint {
    double seconds;
    double relative;   // amplitude over the unshaped tone's
    double tolerance;
};

TEST(SimulatedPing, RisesOverFiveMillisecondsAndDecaysTwentyDbOverItsLength) {
    // --ping 1:0.5 without noise: rise from 1.000 to 1.005 s, then
    // exp(-t / tau) with tau = 0.495 s / ln 10, cut at 1.5 s.
    const double tau = 0.495 / std::log(10.0);
    // The 1.495 s point is 0.49 s into the decay: 0.1 is the level after the full 0.495 s, and
    // exp(0.005 / tau), about 1.02, steps back 5 ms, giving about 0.102. The half-way point has
    // the widest tolerance because the envelope climbs noticeably within the eight-sample window.
    const EnvelopePoint points[] = {
        {0.99, 0.0, 0.001},
        {1.0025, 0.5, 0.05},  // half-way up the raised cosine
        {1.005, 1.0, 0.01},
        {1.005 + tau, std::exp(-1.0), 0.01},
        {1.005 + 2.0 * tau, std::exp(-2.0), 0.01},
        {1.495, 0.1 * std::exp(0.005 / tau), 0.005},
        {1.51, 0.0, 0.001},
    };
    const double amplitude = 20000.0;
    ScratchDir dir;
    SimulateOptions options;
    options.pings.push_back({1.0, 0.5, std::nullopt});
    const auto y = Simulate(dir, Tone(kRate / 8.0, amplitude, 3 * 11025), options);
    // An assertion rather than an expectation, because LocalAmplitude would index past the end of
    // a shorter result.
    ASSERT_EQ(y.size(), 3u * 11025u);
    for (const EnvelopePoint& p : points)
        EXPECT_NEAR(LocalAmplitude(y, p.seconds) / amplitude, p.relative, p.tolerance) << "at " << p.seconds << " s";
}

TEST(SimulatedPing, TrainPassesSignalOnlyDuringItsPings) {
    ScratchDir dir;
    SimulateOptions options;
    options.pings.push_back({0.5, 0.2, std::nullopt});
    options.pings.push_back({2.0, 0.3, std::nullopt});
    const auto y = Simulate(dir, Tone(kRate / 8.0, 20000.0, 3 * 11025), options);
    ASSERT_EQ(y.size(), 3u * 11025u);
    // The pings cover 0.5 to 0.7 s and 2.0 to 2.3 s, so 0.71 and 2.31 fall 10 ms after each cut.
    for (double t : {0.4, 0.71, 1.5, 2.31, 2.9}) EXPECT_LT(LocalAmplitude(y, t), 1.0) << "at " << t << " s";
    // One millisecond after the 5 ms rise the decay has taken only about 1%, leaving roughly 19800
    // of 20000.
    for (double t : {0.506, 2.006}) EXPECT_GT(LocalAmplitude(y, t), 19000.0) << "at " << t << " s";
}

class SimulatedOffset : public ::testing::TestWithParam<double> {};

TEST_P(SimulatedOffset, MovesTheToneWithoutImageOrDelay) {
    const double offset = GetParam();
    const double toneHz = 1000.0;
    const int zeros = 4096;
    const std::size_t size = 65536;
    ScratchDir dir;
    SimulateOptions options;
    options.freqOffsetHz = offset;
    const auto y = Simulate(dir, Tone(toneHz, 16000.0, static_cast<int>(size) + 2000, zeros), options);
    ASSERT_EQ(y.size(), size + 2000 + zeros);

    // Starts 1000 samples into the tone and ends 1000 before its end, which keeps both edges out
    // of the spectrum.
    const std::size_t first = zeros + 1000;
    EXPECT_NEAR(PeakHz(y, first, size), toneHz + offset, kRate / size);
    const std::vector<double> power = PowerSpectrum(y, first, size);
    const auto bin = [&](double hz) { return power[static_cast<std::size_t>(std::lround(hz * size / kRate))]; };
    // The image is the tone shifted the opposite way: for an offset of 50 Hz, 950 Hz is compared
    // with 1050 Hz.
    EXPECT_LT(Db(bin(toneHz - offset) / bin(toneHz + offset)), -50.0) << "image";

    // The tone starts where it started: no filter delay remains.
    const auto peakIn = [&](std::size_t from, std::size_t to) {
        int peak = 0;
        for (std::size_t n = from; n < to; ++n) peak = std::max(peak, std::abs(int{y[n]}));
        return peak;
    };
    // The limit is 1% of the tone's amplitude. A tone arriving more than 130 samples early fails
    // here, and one still missing 260 samples after its start fails the next check.
    EXPECT_LT(peakIn(0, zeros - 130), 160);
    EXPECT_GT(peakIn(zeros + 130, zeros + 260), 15000);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SimulatedOffset, ::testing::Values(50.0, -50.0, 17.5, 400.0));

class SimulatedClock : public ::testing::TestWithParam<double> {};

TEST_P(SimulatedClock, StretchesTheFileAndLowersTheTonesByThePpm) {
    const double ppm = GetParam();
    const int count = 10 * 11025;
    ScratchDir dir;
    SimulateOptions options;
    options.clockPpm = ppm;
    const auto y = Simulate(dir, Tone(1000.0, 16000.0, count), options);
    // For 500 ppm, 110250 samples become 110305.125, rounded to 110305, and the 1000 Hz tone drops
    // to about 999.5 Hz.
    EXPECT_EQ(static_cast<double>(y.size()), std::round(count * (1.0 + ppm * 1e-6)));
    const std::size_t size = 65536;
    ASSERT_GT(y.size(), size + 2000);
    EXPECT_NEAR(PeakHz(y, 1000, size), 1000.0 / (1.0 + ppm * 1e-6), kRate / size);
}

INSTANTIATE_TEST_SUITE_P(Ppm, SimulatedClock, ::testing::Values(500.0, -500.0, 20000.0));

TEST(SimulatedInput, OtherLayoutsAreConvertedFirstWithANote) {
    ScratchDir dir;
    SimulateOptions options;
    options.inPath = dir / "stereo.wav";
    options.outPath = dir / "out.wav";
    // One second of 1000 Hz at 44100 samples/s in both channels.
    std::vector<std::int16_t> stereo;
    // Writes each sample twice in a row, as interleaved left and right, so 44100 frames hold 88200
    // values.
    for (const std::int16_t s : simtest::Tone(250.0, 8000.0, 44100)) stereo.insert(stereo.end(), {s, s});
    tooltest::WriteAudio(options.inPath, stereo, 2, 44100);
    std::ostringstream err;
    ASSERT_EQ(RunSimulate(options, err), 0) << err.str();
    // Compares the whole error text, so a reworded note or an additional message fails the test.
    EXPECT_EQ(err.str(), "quellmark-modem: " + options.inPath +
                             ": note: converted to 16-bit mono at 11025 samples/s from 2 channels at 44100 samples/s "
                             "(channels mixed)\n");
    const auto out = tooltest::ReadAudio(options.outPath);
    EXPECT_EQ(out.info.channels, 1);
    EXPECT_EQ(out.info.samplerate, 11025);
    // One second at either rate, so 44100 frames shrink by four to 11025, give or take two
    // samples.
    EXPECT_NEAR(static_cast<double>(out.samples.size()), 11025.0, 2.0);
    // Tone() counts at 11025 samples/s: 250 Hz there is 1000 Hz at 44100.
    EXPECT_NEAR(simtest::PeakHz(out.samples, 1024, 8192), 1000.0, 2.0);
}

}  // namespace
}  // namespace quellmark
