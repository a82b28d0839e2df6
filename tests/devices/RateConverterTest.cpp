// The sound card at its own rate: the converters keep the station's tones on
// frequency both ways, apply the clock correction, and the clock meter and
// the transmit level do what they say.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "io/AttenuatedOutput.h"
#include "io/portaudio/ClockMeter.h"
#include "io/portaudio/PlaybackQueue.h"
#include "io/portaudio/RateConverter.h"
#include "tests/devices/CollectingSink.h"
#include "tests/devices/ToneMeasure.h"

namespace quellmark {
namespace {

using testing::kStationTones;
using testing::PeakNear;
using testing::Tone;

class CaptureConversion : public ::testing::TestWithParam<double> {};

TEST_P(CaptureConversion, KeepsTonesOnFrequencyAndTheRate) {
    const double rate = GetParam();
    for (double hz : kStationTones) {
        CaptureConverter converter(rate, 0);
        ASSERT_TRUE(converter.Ok());
        const std::vector<std::int16_t> in = Tone(hz, rate, static_cast<std::size_t>(rate));  // one second
        std::vector<std::int16_t> out;
        // At 48000 this makes 187 calls of 256 samples and one of 128, so the output has to join
        // up across calls; a break would disturb the measured tone.
        for (std::size_t at = 0; at < in.size(); at += 256) {  // callback-sized pieces
            converter.Convert(in.data() + at, std::min<std::size_t>(256, in.size() - at),
                              [&out](const std::int16_t* s, unsigned long n) { out.insert(out.end(), s, s + n); });
        }
        // One second of input should give one second at the station's 11025 whatever the card's
        // rate; the 64-sample margin is under 6 ms.
        EXPECT_NEAR(static_cast<double>(out.size()), 11025.0, 64.0);
        EXPECT_NEAR(PeakNear(out, hz, 11025), hz, 0.05) << hz << " Hz from " << rate;
    }
}

// 8000 lies below 11025, so that case raises the rate while the other three lower it.
INSTANTIATE_TEST_SUITE_P(Rates, CaptureConversion, ::testing::Values(8000.0, 44100.0, 48000.0, 96000.0));

TEST(CaptureConversion, ClockCorrectionShiftsTheTonesByItsPpm) {
    CaptureConverter converter(48000, 1000);  // the card runs 1000 ppm fast
    const std::vector<std::int16_t> in = Tone(2067.1875, 48000, 48000);
    std::vector<std::int16_t> out;
    converter.Convert(in.data(), in.size(),
                      [&out](const std::int16_t* s, unsigned long n) { out.insert(out.end(), s, s + n); });
    // The tone is made for exactly 48000, but the converter takes the card as 1000 ppm faster, so
    // the same samples span less time and the pitch rises: 2067.1875 * 1.001 = 2069.25 Hz. The
    // 2.07 Hz shift is about 40 times the tolerance, so a missing or reversed correction fails.
    EXPECT_NEAR(PeakNear(out, 2067.1875, 11025), 2067.1875 * 1.001, 0.05);
}

TEST(CaptureConversion, SilenceForMissingInput) {
    CaptureConverter converter(48000, 0);
    std::vector<std::int16_t> out;
    converter.Convert(nullptr, 4800, [&out](const std::int16_t* s, unsigned long n) { out.insert(out.end(), s, s + n); });
    // 4800 samples at 48000 last 0.1 s, which is 1102.5 samples at 11025: null input still has to
    // take up its time.
    EXPECT_NEAR(static_cast<double>(out.size()), 1102.0, 64.0);
    for (std::int16_t s : out) ASSERT_EQ(s, 0);
}

TEST(PlaybackConversion, PlaysTheQueuedBuffersAtTheCardsRateOnFrequency) {
    for (double hz : kStationTones) {
        PlaybackQueue queue;
        testing::CollectingSink sink;
        std::vector<std::int16_t> tone = Tone(hz, 11025, 4 * 2048);
        std::vector<AudioBufferHeader> headers(4);
        for (int b = 0; b < 4; ++b) {
            headers[b].data = tone.data() + 2048 * b;
            headers[b].lengthBytes = 2048 * sizeof(std::int16_t);
            headers[b].userValue = static_cast<std::uint32_t>(b);
            headers[b].prepared = true;
            queue.Write(headers[b]);
        }
        PlaybackConverter converter(48000, 0, queue);
        ASSERT_TRUE(converter.Ok());
        // Four blocks last 35665 samples at 48000; stopping 2000 short keeps trailing silence out
        // of the measured tone. The 33665 rendered samples span about 7732 queued ones, past the
        // end of the third buffer at 6144 but not of the fourth at 8192, hence at least three
        // notices.
        std::vector<std::int16_t> out(static_cast<std::size_t>(4 * 2048 * 48000 / 11025) - 2000);
        for (std::size_t at = 0; at < out.size(); at += 256) {
            converter.Render(out.data() + at, std::min<std::size_t>(256, out.size() - at), &sink);
        }
        EXPECT_NEAR(PeakNear(out, hz, 48000), hz, 0.05) << hz;
        EXPECT_GE(sink.Notices().size(), 3u) << "played buffers are reported as before";
    }
}

TEST(ClockMeter, MeasuresTheCardAgainstTheClockAcrossStreams) {
    ClockMeter meter(48000);
    // A card 500 ppm fast: 48024 frames per second, 480 a callback.
    double now = 1e9;
    auto run = [&](double seconds) {
        // run(3) makes 300 callbacks about 9.995 ms apart, so the timestamps follow the card's
        // real speed and not the nominal 48000.
        for (int i = 0; i < static_cast<int>(seconds * 48024 / 480); ++i) {
            now += 480 / 48024.0 * 1e9;
            meter.Count(480, static_cast<std::int64_t>(now));
        }
    };
    run(3);
    EXPECT_EQ(meter.MeasuredRate(), 0) << "too early to tell";
    run(5);
    meter.NewStream(48000);
    now += 5e9;  // a pause between streams is no measure of the card
    run(4);
    // Were the pause counted, 576000 frames over about 17 s would give some 33900 per second. Left
    // out, the result is 48024, and 24 / 48000 is 500 ppm.
    EXPECT_NEAR(meter.MeasuredRate(), 48024, 0.1);
    EXPECT_NEAR(meter.ErrorPpm(), 500, 2);
}

TEST(TxLevel, AttenuatesAfterSynthesisAndLeavesZeroDbUntouched) {
    struct Case {
        double db;
        std::int16_t in;
        std::int16_t out;
    };
    // 6.0206 dB divides by a hair more than 2, so -3 comes to just under 1.5 in magnitude and
    // rounds to -1. At 60 dB, 32767 / 1000 = 32.767 becomes 33, which rules out truncation.
    for (const Case c : {Case{0, 32111, 32111}, Case{0, -32768, -32768}, Case{6.0206, 32000, 16000},
                         Case{6.0206, -3, -1}, Case{20, 10000, 1000}, Case{60, 32767, 33}}) {
        struct Recorder : AudioOutputService {
            bool Open(const AudioFormat&, AudioCompletionSink&) override { return true; }
            void Prepare(AudioBufferHeader&) override {}
            void Write(AudioBufferHeader& header) override { written = header.data[0]; }
            void Reset() override {}
            void Unprepare(AudioBufferHeader&) override {}
            void Close() override {}
            const char* LastError() const override { return ""; }
            std::int16_t written = 0;
        } device;
        AttenuatedOutput output(device, c.db);
        std::int16_t sample = c.in;
        AudioBufferHeader header;
        header.data = &sample;
        header.lengthBytes = sizeof sample;
        output.Write(header);
        EXPECT_EQ(device.written, c.out) << c.db << " dB of " << c.in;
    }
}

}  // namespace
}  // namespace quellmark
