/*
 * Checks WavReplayCapture, which plays a WAV file as if it were a live 11025 Hz mono input. A test
 * opens it with a sink, prepares and queues buffers, starts it and waits for completion notices,
 * which carry each buffer's user value and samples; Reset or Close ends the run. Buffers fill in
 * real time on the replay's own thread, so their size decides whether a test waits for them or
 * acts before they are full. The later tests move the clock between two openings to check that the
 * file position follows time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "io/audiofile/AudioReader.h"
#include "io/wavdevice/WavReplayCapture.h"
#include "tests/devices/CollectingSink.h"
#include "tests/devices/WavFiles.h"

namespace quellmark {
namespace {

using testing::BufferSet;
using testing::CollectingSink;
using testing::TempPath;

// At 11025 Hz this is about 23 ms of sound.
constexpr std::uint32_t kSmall = 256;  // short buffers keep the real-time replay quick
// A buffer that takes 10 s to fill: a test that acts on the replay before it
// is full has that long, however busy the machine.
constexpr std::uint32_t kLong = 10 * 11025;

TEST(WavReplayCapture, DeliversTheFileInQueueOrderThenSilence) {
    TempPath path("replay.wav");
    // The file holds 868 samples and so ends 100 samples into the fourth buffer. That buffer must
    // carry both sound and silence, and the last four silence alone.
    const auto file = testing::Ramp(3 * kSmall + 100);
    ASSERT_TRUE(testing::WriteWav(path.c_str(), file, 1, 11025));

    CollectingSink sink;
    WavReplayCapture capture(path.c_str());
    ASSERT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
    BufferSet buffers(8, kSmall);
    // All eight buffers are queued before the start, so the replay never lacks one to fill.
    for (auto& header : buffers.headers) {
        capture.Prepare(header);
        capture.Queue(header);
    }
    capture.Start();
    ASSERT_TRUE(sink.WaitFor(8));
    capture.Reset();
    capture.Close();

    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 8u);
    std::vector<std::int16_t> delivered;
    for (std::size_t i = 0; i < notices.size(); ++i) {
        // BufferSet numbers its headers from 0, so the user values give the order in which the
        // buffers came back.
        EXPECT_EQ(notices[i].userValue, i);
        delivered.insert(delivered.end(), notices[i].samples.begin(), notices[i].samples.end());
    }
    const std::vector<std::int16_t> fromFile(delivered.begin(), delivered.begin() + file.size());
    EXPECT_EQ(fromFile, file);
    for (std::size_t i = file.size(); i < delivered.size(); ++i) ASSERT_EQ(delivered[i], 0) << "sample " << i;
    // Samples count as dropped when they fall due with no buffer to take them, which cannot happen
    // while one is queued.
    EXPECT_EQ(capture.DroppedSamples(), 0u);
}

// Hands one buffer back from the first completion notice, on the replay's own
// thread: the replay then still has the other queued buffer to fill, however
// late the test's thread would have woken (a buffer handed back only after
// that one is full finds the file moved on, as a late one should).
struct RequeueingSink final : CollectingSink {
    void BufferDone(const AudioBufferHeader& header) override {
        // The notice is recorded before the buffer is handed back, since refilling overwrites its
        // samples.
        CollectingSink::BufferDone(header);
        if (again == nullptr) return;
        // This runs inside the replay's own callback, so Queue must be callable from there without
        // deadlock.
        capture->Queue(*again);
        // Cleared so that the buffer goes back only once: two buffers and one refill make exactly
        // three notices.
        again = nullptr;
    }
    // Set before the replay opens; only its thread touches them after that.
    WavReplayCapture* capture = nullptr;
    AudioBufferHeader* again = nullptr;
};

TEST(WavReplayCapture, RequeuedBuffersGetTheNextSamples) {
    TempPath path("requeue.wav");
    const auto file = testing::Ramp(4 * kSmall);
    ASSERT_TRUE(testing::WriteWav(path.c_str(), file, 1, 11025));

    BufferSet buffers(2, kSmall);
    RequeueingSink sink;
    WavReplayCapture capture(path.c_str());
    // Both fields must be set before Open, as the sink uses them on the replay's thread.
    sink.capture = &capture;
    sink.again = &buffers.headers[0];  // handed back while buffer 1 fills
    ASSERT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
    for (auto& header : buffers.headers) {
        capture.Prepare(header);
        capture.Queue(header);
    }
    capture.Start();
    ASSERT_TRUE(sink.WaitFor(3));
    capture.Reset();
    capture.Close();

    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].userValue, 0u);
    EXPECT_EQ(notices[1].userValue, 1u);
    EXPECT_EQ(notices[2].userValue, 0u);
    // Buffers 0 and 1 took samples 0 to 511, so the refilled buffer 0 must hold 512 to 767.
    EXPECT_EQ(notices[2].samples, std::vector<std::int16_t>(file.begin() + 2 * kSmall, file.begin() + 3 * kSmall));
    EXPECT_EQ(capture.DroppedSamples(), 0u);
}

TEST(WavReplayCapture, StopReturnsTheBufferBeingFilledAndResetTheRest) {
    TempPath path("stop.wav");
    ASSERT_TRUE(testing::WriteWav(path.c_str(), testing::Ramp(11025), 1, 11025));

    CollectingSink sink;
    WavReplayCapture capture(path.c_str());
    ASSERT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
    // No buffer can fill by itself during the test, so every notice comes from Stop or Reset.
    BufferSet buffers(4, kLong);
    for (auto& header : buffers.headers) {
        capture.Prepare(header);
        capture.Queue(header);
    }
    capture.Start();
    capture.Stop();  // long before the first buffer is due
    // Read without waiting: Stop must have delivered the notice by the time it returns.
    auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].userValue, 0u);

    capture.Reset();
    notices = sink.Notices();
    // The sink's list keeps growing: one notice from Stop and three from Reset, in the order the
    // buffers were queued.
    ASSERT_EQ(notices.size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(notices[i].userValue, i);
    capture.Close();
}

TEST(WavReplayCapture, AfterResetAndRestartOnlyTheNewBufferIsFilled) {
    TempPath path("restart.wav");
    const auto file = testing::Ramp(4096);
    ASSERT_TRUE(testing::WriteWav(path.c_str(), file, 1, 11025));
    CollectingSink sink;
    WavReplayCapture capture(path.c_str());
    ASSERT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
    BufferSet longBuffer(1, kLong);
    BufferSet shortBuffer(1, kSmall);
    // Both sets number their headers from 0, so the second gets a value of its own to tell the two
    // notices apart.
    shortBuffer.headers[0].userValue = 1;
    capture.Prepare(longBuffer.headers[0]);
    capture.Prepare(shortBuffer.headers[0]);
    capture.Queue(longBuffer.headers[0]);
    capture.Start();
    // Reset hands the long buffer back, which gives the first of the two notices awaited below.
    // The thread's old wait must not carry over to the buffer queued next.
    capture.Reset();  // the replay thread is still waiting for the long buffer to fill
    capture.Queue(shortBuffer.headers[0]);
    capture.Start();
    ASSERT_TRUE(sink.WaitFor(2));
    // Gives a stray extra notice time to arrive before the count is checked; 50 ms is about twice
    // what the short buffer needs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    capture.Close();
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].userValue, 0u);
    EXPECT_EQ(notices[1].userValue, 1u);
    // The long buffer was abandoned almost at once and used up nothing, so the short one starts at
    // the first sample of the file.
    EXPECT_EQ(notices[1].samples, std::vector<std::int16_t>(file.begin(), file.begin() + kSmall));
}

TEST(WavReplayCapture, OperationsOnAClosedServiceDoNothing) {
    CollectingSink sink;
    // The constructor accepts a path that does not exist; the file is looked for when Open is
    // called.
    WavReplayCapture capture("/nonexistent/never-opened.wav");
    BufferSet buffers(1, kSmall);
    // The calls of a normal run without an Open: each must return without a crash or a hang.
    capture.Prepare(buffers.headers[0]);
    capture.Queue(buffers.headers[0]);
    capture.Start();
    capture.Stop();
    capture.Reset();
    capture.Close();
    EXPECT_TRUE(sink.Notices().empty());
}

struct ForeignFile {
    const char* label;
    int channels;
    int rate;
    // A libsndfile format word: the container combined with the sample encoding.
    int format;
};

// googletest finds this by its name and prints the label in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const ForeignFile& file, std::ostream* out) { *out << file.label; }

class ForeignFileTest : public ::testing::TestWithParam<ForeignFile> {};

// The replay hears what the modem's decoder hears from the same file.
TEST_P(ForeignFileTest, IsReplayedAsTheModemReadsIt) {
    TempPath path("foreign.wav");
    const ForeignFile& c = GetParam();
    // Samples are interleaved, so multiplying by the channels gives 4000 frames in each case. The
    // shortest, at 48 kHz, still yields about 918 samples at 11025 Hz, well over the 256 compared.
    ASSERT_TRUE(testing::WriteWav(path.c_str(), testing::Ramp(static_cast<std::size_t>(c.channels) * 4000),
                                  c.channels, c.rate, c.format));
    // The expected samples come from the modem's own reader, so the test demands equality with it
    // and not a particular conversion result.
    AudioReader reader;
    std::string problem;
    ASSERT_TRUE(reader.Open(path.c_str(), problem)) << problem;
    std::vector<std::int16_t> expected(kSmall);
    ASSERT_EQ(reader.Read(expected.data(), kSmall, problem), static_cast<long>(kSmall)) << problem;

    CollectingSink sink;
    WavReplayCapture capture(path.c_str());
    ASSERT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
    EXPECT_EQ(capture.ConversionNote(), reader.ConversionNote());
    // Every case differs from 16-bit mono at 11025 Hz in at least one respect, so there must be a
    // conversion to report.
    EXPECT_FALSE(capture.ConversionNote().empty());
    BufferSet buffers(1, kSmall);
    capture.Prepare(buffers.headers[0]);
    capture.Queue(buffers.headers[0]);
    capture.Start();
    ASSERT_TRUE(sink.WaitFor(1));
    capture.Close();
    EXPECT_EQ(sink.Notices()[0].samples, expected);
}

// The last two cases change only the sample encoding; stereo48000float changes channels, rate and
// encoding together.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFileTest,
    ::testing::Values(ForeignFile{"stereo", 2, 11025, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                      ForeignFile{"rate44100", 1, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                      ForeignFile{"stereo48000float", 2, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
                      ForeignFile{"float", 1, 11025, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
                      ForeignFile{"eightBit", 1, 11025, SF_FORMAT_WAV | SF_FORMAT_PCM_U8}),
    [](const ::testing::TestParamInfo<ForeignFile>& info) { return std::string(info.param.label); });

TEST(WavReplayCapture, TextFileIsRefusedAsNotAudio) {
    // The name ends in .wav, so the refusal has to rest on the content.
    TempPath path("notes.wav");
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("CQ CQ DE TEST\n", out);
    std::fclose(out);
    CollectingSink sink;
    WavReplayCapture capture(path.c_str());
    EXPECT_FALSE(capture.Open(AudioFormat{}, sink));
    EXPECT_NE(std::string(capture.LastError()).find("cannot read"), std::string::npos) << capture.LastError();
}

TEST(WavReplayCapture, MissingFileIsRefused) {
    CollectingSink sink;
    WavReplayCapture capture("/nonexistent/recording.wav");
    EXPECT_FALSE(capture.Open(AudioFormat{}, sink));
    EXPECT_NE(std::string(capture.LastError()).find("/nonexistent/recording.wav"), std::string::npos);
}

TEST(WavReplayCapture, StereoFormatRequestIsRefused) {
    TempPath path("mono.wav");
    ASSERT_TRUE(testing::WriteWav(path.c_str(), testing::Ramp(100), 1, 11025));
    AudioFormat stereo;
    // The file itself is mono and valid; only the requested format is at fault.
    stereo.channels = 2;
    CollectingSink sink;
    WavReplayCapture capture(path.c_str());
    EXPECT_FALSE(capture.Open(stereo, sink));
    EXPECT_NE(std::string(capture.LastError()).find("16-bit mono"), std::string::npos) << capture.LastError();
}

TEST(WavReplayCapture, CanBeOpenedAgainAfterClose) {
    TempPath path("again.wav");
    // Exactly one buffer long, so the first round uses up the whole file.
    const auto file = testing::Ramp(kSmall);
    ASSERT_TRUE(testing::WriteWav(path.c_str(), file, 1, 11025));
    WavReplayCapture capture(path.c_str());
    BufferSet buffers(1, kSmall);
    for (int round = 0; round < 2; ++round) {
        // Each round has a sink of its own, destroyed when the round ends, so Close must leave the
        // replay with no further use for it.
        CollectingSink sink;
        ASSERT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
        // The same header is prepared again after each Open, as it would be for a device opened
        // anew.
        capture.Prepare(buffers.headers[0]);
        capture.Queue(buffers.headers[0]);
        capture.Start();
        ASSERT_TRUE(sink.WaitFor(1));
        capture.Close();
        // The second time the file has ended: the replay follows real time.
        const auto expected = round == 0 ? file : std::vector<std::int16_t>(kSmall, 0);
        EXPECT_EQ(sink.Notices()[0].samples, expected) << "round " << round;
    }
}

// The steady clock from an origin the test moves on while the replay is
// closed, as a transmit period would.
class ShiftedTime final : public SteadyTime {
public:
    // The replay may read this on its own thread, so the shift is atomic.
    Clock::time_point Now() const override { return Clock::now() + Clock::duration(shift_.load()); }
    // Converted to the clock's own ticks, the unit in which the shift is stored and added.
    void Advance(std::chrono::seconds by) { shift_ += std::chrono::duration_cast<Clock::duration>(by).count(); }

private:
    std::atomic<Clock::rep> shift_{0};
};

// One receive period: a buffer is filled, and the replay closed again.
std::vector<std::int16_t> ReceiveOneBuffer(WavReplayCapture& capture) {
    CollectingSink sink;
    BufferSet buffers(1, kSmall);
    // googletest's ASSERT macros work only in functions that return void, so this uses EXPECT and
    // returns an empty vector if nothing arrived. Callers check the size before they index.
    EXPECT_TRUE(capture.Open(AudioFormat{}, sink)) << capture.LastError();
    capture.Prepare(buffers.headers[0]);
    capture.Queue(buffers.headers[0]);
    capture.Start();
    EXPECT_TRUE(sink.WaitFor(1));
    // Must come before the return, as the sink and the buffer are local and the replay writes to
    // both.
    capture.Close();
    const auto notices = sink.Notices();
    return notices.empty() ? std::vector<std::int16_t>{} : notices[0].samples;
}

struct TransmitPeriod {
    const char* label;
    std::chrono::seconds length;
    // Chooses the check: silence once the file is over, otherwise the samples at the due position.
    bool pastTheEnd;
};

void PrintTo(const TransmitPeriod& period, std::ostream* out) { *out << period.label; }

class ReplayAcrossTransmitPeriods : public ::testing::TestWithParam<TransmitPeriod> {};

TEST_P(ReplayAcrossTransmitPeriods, GoesOnAtTheSampleDueNow) {
    // Nearly three seconds in which every sample's value is its index.
    constexpr std::size_t kFileSamples = 32000;
    TempPath path("periods.wav");
    std::vector<std::int16_t> file(kFileSamples);
    // The highest index, 31999, fits in 16 bits, so no value wraps and each occurs once.
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::int16_t>(i);
    ASSERT_TRUE(testing::WriteWav(path.c_str(), file, 1, 11025));
    ShiftedTime time;
    WavReplayCapture capture(path.c_str(), time);

    // Taken before the first opening, so the measured time is at least as long as the real time
    // the replay can have counted.
    const auto begun = std::chrono::steady_clock::now();
    const auto first = ReceiveOneBuffer(capture);
    EXPECT_EQ(first, std::vector<std::int16_t>(file.begin(), file.begin() + kSmall));
    time.Advance(GetParam().length);
    const auto second = ReceiveOneBuffer(capture);
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();

    ASSERT_EQ(second.size(), kSmall);
    // One second makes 11025, well inside the file; five seconds make 55125, past its 32000
    // samples.
    const std::size_t dueAtLeast = static_cast<std::size_t>(GetParam().length.count()) * 11025;
    if (GetParam().pastTheEnd) {
        EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](std::int16_t s) { return s == 0; }));
    } else {
        // Since value and index are equal, the first sample tells where the replay went on.
        const std::size_t at = static_cast<std::size_t>(second[0]);
        EXPECT_GE(at, dueAtLeast);
        // Real time adds to the shifted time: if the run took 0.1 s, the position may be up to
        // 11025 + 1102 + 1 = 12128.
        EXPECT_LE(at, dueAtLeast + static_cast<std::size_t>(realSeconds * 11025) + 1);
        // Checked before the iterators below are formed, so a very slow run fails here instead of
        // reading past the end of the file.
        ASSERT_LE(at + kSmall, file.size());
        EXPECT_EQ(second, std::vector<std::int16_t>(file.begin() + at, file.begin() + at + kSmall));
    }
    EXPECT_EQ(capture.DroppedSamples(), 0u) << "the time on the air is not a buffer missed";
}

// A 48 kHz stereo recording whose value rises steadily with time: after a
// transmit period the replay goes on at the sample due now, converted as a
// continuous reading would be there (the converter restarted ahead of it).
TEST(WavReplayCapture, AConvertedFileGoesOnAtTheSampleDueNow) {
    constexpr int kRate = 48000;
    constexpr std::size_t kFrames = 3 * kRate;
    constexpr double kPerSource = 30000.0 / kFrames;     // rise per 48 kHz frame
    // The values rise by 10000 a second, from 0 to just under 30000 over three seconds: about
    // 0.208 per source frame and 0.907 per replayed sample.
    constexpr double kPerSample = kPerSource * kRate / 11025;  // per replayed sample
    TempPath path("rising.wav");
    std::vector<std::int16_t> file(2 * kFrames);
    // Both channels carry the same value, so mixing them down to mono leaves the slope as it is.
    for (std::size_t i = 0; i < kFrames; ++i)
        file[2 * i] = file[2 * i + 1] = static_cast<std::int16_t>(std::lround(static_cast<double>(i) * kPerSource));
    ASSERT_TRUE(testing::WriteWav(path.c_str(), file, 2, kRate));
    ShiftedTime time;
    WavReplayCapture capture(path.c_str(), time);

    const auto begun = std::chrono::steady_clock::now();
    (void)ReceiveOneBuffer(capture);
    time.Advance(std::chrono::seconds(1));
    const auto second = ReceiveOneBuffer(capture);
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    ASSERT_EQ(second.size(), kSmall);
    // Turns the value back into a position: about 10000 stands for sample 11025, one second in.
    const double at = second[0] / kPerSample;
    // Rounding to whole values can shift the computed position by about half a sample, hence the
    // allowance of one.
    EXPECT_GE(at, 11025 - 1.0);
    EXPECT_LE(at, 11025 + realSeconds * 11025 + 1);
    // Every sample must lie on the line through the first one, so the last should be about 231
    // higher. A converter still settling after its restart would bend the line by more than the
    // two steps allowed.
    for (std::size_t k = 0; k < second.size(); ++k)
        ASSERT_NEAR(second[k], (at + static_cast<double>(k)) * kPerSample, 2.0) << "sample " << k;
}

// The file lasts about 2.9 s, so one period ends inside it and the other beyond it.
INSTANTIATE_TEST_SUITE_P(Periods, ReplayAcrossTransmitPeriods,
                         ::testing::Values(TransmitPeriod{"withinTheFile", std::chrono::seconds(1), false},
                                           TransmitPeriod{"pastItsEnd", std::chrono::seconds(5), true}),
                         [](const ::testing::TestParamInfo<TransmitPeriod>& info) {
                             // The label becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must be unique in the list.
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace quellmark
