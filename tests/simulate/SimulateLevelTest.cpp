/*
 * Measures the signal-to-noise ratio of simulated output from the samples alone and compares it
 * with the requested one, then checks that noise follows its seed and that clipping is reported.
 * For the ratio, the output starts with noise only, which NoiseIn2500 measures, and PeakTonePower
 * fits the known tone in what follows. Both read the same output, so any overall gain cancels. The
 * clipping test calls RunSimulate directly, since the Simulate helper keeps the error text to
 * itself on success.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/simulate/SimulateTestSupport.h"
#include "tools/ChannelPing.h"

namespace quellmark {
namespace {

using namespace simtest;
using tooltest::ScratchDir;

// Bins are 11025 / 1024 = 10.77 Hz wide; the tone on bin 93 is at about 1001 Hz, far below the
// noise band that starts at bin 200.
constexpr int kSegment = 1024;
constexpr double kToneHz = 93 * kRate / kSegment;  // on a bin: no leakage into the noise band
constexpr int kInputSilence = 4096;                 // excluded from the signal power
constexpr int kToneSamples = 6 * 11025;
constexpr double kLeadSeconds = 8.0;
constexpr int kLeadSamples = 88200;
// 232 bins from 2153 Hz, well away from the tone: about 2500 Hz wide.
constexpr std::size_t kBandFirst = 200;
constexpr std::size_t kBandBins = 232;

// An empty snr or ping leaves that option unset; expectedDb is the ratio at the signal's peak.
struct SnrCase {
    const char* name;
    std::optional<double> snr;
    std::optional<PingOption> ping;
    double expectedDb;
};

// Noise power in 2500 Hz, from the noise-only start of the output.
double NoiseIn2500(const std::vector<std::int16_t>& y, std::size_t noiseEnd) {
    double band = 0.0;
    int segments = 0;
    // Whole segments only: 92296 noise samples give 90 of them, or 20880 bin values to average,
    // which keeps the scatter well below the 0.2 dB tolerance. At least one segment must fit, or
    // the mean has nothing to divide by.
    for (std::size_t first = 0; first + kSegment <= noiseEnd; first += kSegment, ++segments) {
        const std::vector<double> power = PowerSpectrum(y, first, kSegment);
        for (std::size_t k = kBandFirst; k < kBandFirst + kBandBins; ++k) band += power[k];
    }
    const double bandHz = BinHz(kBandBins, kSegment);
    // The band is 232 * 10.77 = 2498 Hz wide, so the scaling to 2500 Hz is tiny.
    return band / segments * 2500.0 / bandHz;
}

// Least-squares fit of e(m) (a cos + b sin) of the tone; returns the power
// (a^2 + b^2) / 2 of the tone where the envelope e is 1.
double PeakTonePower(const std::vector<std::int16_t>& y, std::size_t toneStart, const std::optional<PingShape>& ping) {
    double cc = 0, ss = 0, cs = 0, yc = 0, ys = 0;
    for (std::size_t m = toneStart; m < y.size(); ++m) {
        // The ping's envelope runs on output time, lead included, while the tone's phase may start
        // anywhere, as a and b absorb it.
        const double e = ping ? ping->Envelope(static_cast<double>(m) / kRate) : 1.0;
        const double phase = 2.0 * M_PI * kToneHz * static_cast<double>(m - toneStart) / kRate;
        const double c = e * std::cos(phase);
        const double s = e * std::sin(phase);
        cc += c * c;
        ss += s * s;
        cs += c * s;
        yc += y[m] * c;
        ys += y[m] * s;
    }
    // Solves the two normal equations by Cramer's rule. The cross term cs matters because under an
    // envelope the cosine and sine need not be orthogonal. Weighting by e keeps samples outside
    // the ping from adding noise to the fit.
    const double det = cc * ss - cs * cs;
    const double a = (yc * ss - ys * cs) / det;
    const double b = (ys * cc - yc * cs) / det;
    return (a * a + b * b) / 2.0;
}

class SimulatedSnr : public ::testing::TestWithParam<SnrCase> {};

TEST_P(SimulatedSnr, MeasuresAsRequestedWithin02Db) {
    const SnrCase& c = GetParam();
    ScratchDir dir;
    SimulateOptions options;
    options.snrDb = c.snr;
    options.leadSeconds = kLeadSeconds;
    if (c.ping) options.pings.push_back(*c.ping);
    const auto y = Simulate(dir, Tone(kToneHz, 12000.0, kToneSamples, kInputSilence), options);
    // 88200 + 4096 + 66150 = 158446 samples; the helpers index by these positions, so a wrong
    // length must end the test here.
    ASSERT_EQ(y.size(), static_cast<std::size_t>(kLeadSamples + kInputSilence + kToneSamples));

    std::optional<PingShape> shape;
    if (c.ping) shape = PingShape{c.ping->at, c.ping->length};
    const std::size_t toneStart = kLeadSamples + kInputSilence;
    const double measured = Db(PeakTonePower(y, toneStart, shape) / NoiseIn2500(y, toneStart));
    EXPECT_NEAR(measured, c.expectedDb, 0.2);
}

// The ping runs from 8.5 s to 14.0 s, inside the tone's 8.37 s to 14.37 s. The ping cases pin the
// precedence: its own peak wins over snrDb (12, not 0), snrDb fills in for a missing peak, and a
// peak alone still brings noise.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedSnr,
    ::testing::Values(SnrCase{"ContinuousMinus3", -3.0, std::nullopt, -3.0},
                      SnrCase{"ContinuousPlus10", 10.0, std::nullopt, 10.0},
                      SnrCase{"ContinuousPlus25", 25.0, std::nullopt, 25.0},
                      SnrCase{"PingOwnPeak", 0.0, PingOption{8.5, 5.5, 12.0}, 12.0},
                      SnrCase{"PingPeakFromSnr", 6.0, PingOption{8.5, 5.5, std::nullopt}, 6.0},
                      SnrCase{"PingPeakWithoutSnr", std::nullopt, PingOption{8.5, 5.5, 8.0}, 8.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedNoise, SameSeedSameFileOtherSeedOtherFile) {
    ScratchDir dir;
    const auto input = Tone(1000.0, 8000.0, 20000, 4096);
    SimulateOptions options;
    options.snrDb = 3.0;
    options.seed = 7;
    const auto first = Simulate(dir, input, options);
    const auto again = Simulate(dir, input, options);
    options.seed = 8;
    const auto other = Simulate(dir, input, options);
    ASSERT_EQ(first.size(), input.size());
    EXPECT_EQ(first, again);
    ASSERT_EQ(other.size(), first.size());
    std::size_t differing = 0;
    for (std::size_t n = 0; n < first.size(); ++n) differing += first[n] != other[n];
    // A mere inequality would pass on one changed sample. The silent start is 17 % of the input,
    // so more than 90 % can differ only if the noise changes there too.
    EXPECT_GT(differing, first.size() * 9 / 10);
}

TEST(SimulatedNoise, ClippedSamplesAreCountedOnStandardError) {
    // A full-scale square wave moved in frequency overshoots far past full
    // scale at its edges.
    std::vector<std::int16_t> square(22050);
    // The level flips every 55 samples, a square wave of about 100 Hz.
    for (std::size_t n = 0; n < square.size(); ++n) square[n] = (n / 55) % 2 ? 32767 : -32767;
    ScratchDir dir;
    tooltest::WriteAudio(dir / "in.wav", square, 1, 11025);
    SimulateOptions options;
    options.inPath = dir / "in.wav";
    options.outPath = dir / "out.wav";
    options.freqOffsetHz = 100.0;
    std::ostringstream err;
    ASSERT_EQ(RunSimulate(options, err), 0) << err.str();
    long clipped = 0;
    char rest[64] = {};
    const std::string line = err.str();
    // The last colon is taken, so colons earlier in the message do no harm; without one, the
    // offset below would be meaningless.
    const std::size_t colon = line.rfind(": ");
    ASSERT_NE(colon, std::string::npos) << line;
    // A result of 2 means both the count and the trailing text were read; the width 63 leaves room
    // for the terminator in rest.
    ASSERT_EQ(std::sscanf(line.c_str() + colon + 2, "%ld of 22050 %63[^\n]", &clipped, rest), 2) << line;
    EXPECT_STREQ(rest, "samples clipped");
    const auto y = tooltest::ReadAudio(dir / "out.wav").samples;
    const long atRails = std::count_if(y.begin(), y.end(), [](std::int16_t s) { return s == 32767 || s == -32768; });
    EXPECT_GT(clipped, 0);
    // Not an equality: a sample can reach a rail value exactly without having been clipped.
    EXPECT_LE(clipped, atRails);
}

}  // namespace
}  // namespace quellmark
