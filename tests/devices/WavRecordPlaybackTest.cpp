/*
 * Plays buffers into WavRecordPlayback and checks the WAV file that comes out, together with the
 * notices and fault reports it sends. A test opens the device with a sink, prepares and writes
 * buffers, waits for their notices and then resets or closes before reading the file. Notices and
 * reports arrive on the device's own thread, so the helpers that collect them here lock their
 * lists. The tests also cover late buffers, refused opens, repeated transmissions into one file
 * and a disk that fills up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "io/wavdevice/WavRecordPlayback.h"
#include "tests/devices/CollectingSink.h"
#include "tests/devices/WavFiles.h"
#include "tests/support/FileSizeLimit.h"

namespace quellmark {
namespace {

using testing::BufferSet;
using testing::CollectingSink;
using testing::TempPath;

// At 11025 samples a second this is about 23 ms, short enough for the tests to wait for several
// buffers in real time.
constexpr std::uint32_t kSmall = 256;

// Keeps the reports that come from the service's thread; a test can wait
// for the first.
class WaitingFaultReport final : public FaultReport {
public:
    // The text is copied into a string under the lock, since a string_view need not stay valid
    // once the call returns.
    void Report(std::string_view detail) override {
        std::lock_guard<std::mutex> guard(lock_);
        reports_.emplace_back(detail);
        arrived_.notify_all();
    }
    bool WaitForOne() {
        std::unique_lock<std::mutex> lock(lock_);
        // The predicate is tested before sleeping, so a report that came before the wait is not
        // missed. After 20 seconds without one the result is false and the test fails instead of
        // hanging.
        return arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return !reports_.empty(); });
    }
    std::vector<std::string> Reports() {
        std::lock_guard<std::mutex> guard(lock_);
        // Returns a copy made under the lock, which the caller can examine while further reports
        // arrive.
        return reports_;
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::string> reports_;
};

// Numbers the samples from base + 1 upwards, starting again after 1000. With base 500 the first
// sample is 501 and sample 256 is 757, so two small buffers cannot be mistaken for each other, and
// with the positive bases used here none is zero like recorded silence.
void Fill(BufferSet& buffers, std::int16_t base) {
    for (std::size_t i = 0; i < buffers.block.size(); ++i) {
        buffers.block[i] = static_cast<std::int16_t>(base + static_cast<std::int16_t>(i % 1000) + 1);
    }
}

// Reads the file back at every notice, on the service's thread, before the
// next buffer can be appended.
class FileCheckingSink : public CollectingSink {
public:
    explicit FileCheckingSink(const char* path) : path_(path) {}
    // The results are stored before the base class counts the notice. A test that has seen
    // WaitFor(3) succeed therefore finds three entries in both lists; the other way round it could
    // read them one short.
    void BufferDone(const AudioBufferHeader& header) override {
        std::vector<std::int16_t> samples;
        SF_INFO info{};
        const bool readable = testing::ReadWav(path_, samples, info);
        {
            std::lock_guard<std::mutex> guard(lock_);
            readable_.push_back(readable && info.channels == 1 && info.samplerate == 11025);
            frames_.push_back(samples.size());
        }
        CollectingSink::BufferDone(header);
    }
    std::vector<bool> Readable() {
        std::lock_guard<std::mutex> guard(lock_);
        return readable_;
    }
    std::vector<std::size_t> Frames() {
        std::lock_guard<std::mutex> guard(lock_);
        return frames_;
    }

private:
    // Borrowed from the test's TempPath, which is declared before the sink and so outlives it.
    const char* path_;
    std::mutex lock_;
    std::vector<bool> readable_;
    std::vector<std::size_t> frames_;
};

TEST(WavRecordPlayback, RecordsExactlyTheBuffersGivenAndIsValidAfterEach) {
    TempPath path("played.wav");
    FileCheckingSink sink(path.c_str());
    WaitingFaultReport faults;
    WavRecordPlayback playback(path.c_str(), faults);
    ASSERT_TRUE(playback.Open(AudioFormat{}, sink)) << playback.LastError();
    BufferSet buffers(3, kSmall);
    Fill(buffers, 100);
    for (auto& header : buffers.headers) {
        playback.Prepare(header);
        playback.Write(header);
    }
    ASSERT_TRUE(sink.WaitFor(3));
    playback.Reset();
    playback.Close();

    EXPECT_EQ(sink.Readable(), (std::vector<bool>{true, true, true}));
    // The file grows by one whole buffer before each notice, 256, 512 and 768 frames, and its
    // header is already right each time. A program that stops between buffers leaves a readable
    // file.
    EXPECT_EQ(sink.Frames(), (std::vector<std::size_t>{kSmall, 2 * kSmall, 3 * kSmall}));
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(notices[i].userValue, i);

    std::vector<std::int16_t> samples;
    SF_INFO info{};
    ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(samples, buffers.block);
}

TEST(WavRecordPlayback, AGapBetweenBuffersIsRecordedAsSilence) {
    TempPath path("gap.wav");
    CollectingSink sink;
    WaitingFaultReport faults;
    WavRecordPlayback playback(path.c_str(), faults);
    ASSERT_TRUE(playback.Open(AudioFormat{}, sink)) << playback.LastError();
    BufferSet buffers(2, kSmall);
    Fill(buffers, 500);
    for (auto& header : buffers.headers) playback.Prepare(header);
    playback.Write(buffers.headers[0]);
    ASSERT_TRUE(sink.WaitFor(1));
    // Buffer 0 has already come back, so nothing is queued during these 50 ms and the device has
    // to fill the time itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the feed is late
    playback.Write(buffers.headers[1]);
    ASSERT_TRUE(sink.WaitFor(2));
    playback.Close();

    std::vector<std::int16_t> samples;
    SF_INFO info{};
    ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
    // Has to hold before the slices below are taken: it makes sure that the first and last buffers
    // do not overlap and that there is a gap between them to test.
    ASSERT_GT(samples.size(), 2u * kSmall);
    const std::vector<std::int16_t> first(samples.begin(), samples.begin() + kSmall);
    const std::vector<std::int16_t> last(samples.end() - kSmall, samples.end());
    EXPECT_EQ(first, std::vector<std::int16_t>(buffers.block.begin(), buffers.block.begin() + kSmall));
    EXPECT_EQ(last, std::vector<std::int16_t>(buffers.block.begin() + kSmall, buffers.block.end()));
    // Whatever lies between the two buffers must be zero. Its length is left open, as it depends
    // on how long the sleep really took.
    EXPECT_TRUE(std::all_of(samples.begin() + kSmall, samples.end() - kSmall, [](std::int16_t s) { return s == 0; }));
}

TEST(WavRecordPlayback, ResetReturnsEveryQueuedBufferInOrderAndLeavesAValidFile) {
    TempPath path("reset.wav");
    CollectingSink sink;
    WaitingFaultReport faults;
    WavRecordPlayback playback(path.c_str(), faults);
    ASSERT_TRUE(playback.Open(AudioFormat{}, sink)) << playback.LastError();
    // 2048 samples last about 186 ms, so the Reset that follows at once normally arrives while
    // buffer 0 is still playing.
    BufferSet buffers(3, 2048);
    Fill(buffers, 7);
    for (auto& header : buffers.headers) {
        playback.Prepare(header);
        playback.Write(header);
    }
    playback.Reset();
    // There is no wait here on purpose: all three notices must have been delivered by the time
    // Reset returns, so that the caller can reuse the buffers straight away.
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(notices[i].userValue, i);

    // Nothing queued any more: no further notice, and the file holds at most
    // the part of buffer 0 that had gone out.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(sink.Notices().size(), 3u);
    std::vector<std::int16_t> samples;
    SF_INFO info{};
    ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
    ASSERT_LE(samples.size(), 2048u);
    // What did go out must be an unchanged beginning of buffer 0. An empty file passes as well,
    // since Reset may come before the first samples are written.
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), buffers.block.begin()));
    playback.Close();
    ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
    EXPECT_LE(samples.size(), 2048u);
}

TEST(WavRecordPlayback, FileInAMissingFolderIsRefusedWithAReason) {
    CollectingSink sink;
    WaitingFaultReport faults;
    WavRecordPlayback playback("/nonexistent/folder/out.wav", faults);
    EXPECT_FALSE(playback.Open(AudioFormat{}, sink));
    EXPECT_NE(std::string(playback.LastError()).find("/nonexistent/folder/out.wav"), std::string::npos)
        << playback.LastError();
    // After a refused open the remaining calls must do nothing and return, and the written buffer
    // brings no notice because no sink was taken on.
    BufferSet buffers(1, kSmall);
    playback.Prepare(buffers.headers[0]);
    playback.Write(buffers.headers[0]);
    playback.Reset();
    playback.Close();
    EXPECT_TRUE(sink.Notices().empty());
}

TEST(WavRecordPlayback, ForeignFormatRequestIsRefused) {
    TempPath path("never.wav");
    // Only the sample size differs from the default format, so the refusal can come from nothing
    // else.
    AudioFormat eightBit;
    eightBit.bitsPerSample = 8;
    CollectingSink sink;
    WaitingFaultReport faults;
    WavRecordPlayback playback(path.c_str(), faults);
    EXPECT_FALSE(playback.Open(eightBit, sink));
    EXPECT_NE(std::string(playback.LastError()).find("16-bit mono"), std::string::npos) << playback.LastError();
}

TEST(WavRecordPlayback, UnpreparedBufferIsNotPlayed) {
    TempPath path("unprepared.wav");
    CollectingSink sink;
    WaitingFaultReport faults;
    WavRecordPlayback playback(path.c_str(), faults);
    ASSERT_TRUE(playback.Open(AudioFormat{}, sink)) << playback.LastError();
    BufferSet buffers(2, kSmall);
    // The buffer is dropped without a notice, and the device goes on to play the next one. Had it
    // been queued, its userValue 0 would come first in the list below.
    playback.Write(buffers.headers[0]);  // never prepared
    playback.Prepare(buffers.headers[1]);
    playback.Write(buffers.headers[1]);
    ASSERT_TRUE(sink.WaitFor(1));
    playback.Close();
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].userValue, 1u);
}

// The bytes of a plain 16-bit PCM WAV header: the rest of the file is data.
constexpr long kWavHeaderBytes = 44;

// Gives -1 when the file cannot be examined, a value that no expected size equals.
long FileBytes(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

// One transmission: `count` buffers of `buffers` from `first` on, played
// until each has come back.
void Transmit(WavRecordPlayback& playback, BufferSet& buffers, std::size_t first, std::size_t count) {
    // The sink lives only as long as this call, so the device has to be closed before returning.
    // Each call opens the same device again, and a failed ASSERT leaves this function but not the
    // calling test.
    CollectingSink sink;
    ASSERT_TRUE(playback.Open(AudioFormat{}, sink)) << playback.LastError();
    for (std::size_t i = first; i < first + count; ++i) {
        playback.Prepare(buffers.headers[i]);
        playback.Write(buffers.headers[i]);
    }
    ASSERT_TRUE(sink.WaitFor(count));
    playback.Reset();
    playback.Close();
}

TEST(WavRecordPlayback, EveryTransmissionIsAppendedUnderATrueHeader) {
    TempPath path("run.wav");
    WaitingFaultReport faults;
    BufferSet buffers(3, kSmall);
    Fill(buffers, 300);
    {
        WavRecordPlayback playback(path.c_str(), faults);
        Transmit(playback, buffers, 0, 2);
        std::vector<std::int16_t> samples;
        SF_INFO info{};
        ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
        EXPECT_EQ(info.frames, 2 * kSmall);
        // Two bytes for each sample: 44 + 2 * 2 * 256 = 1068. Comparing the size on disk as well
        // as the header's frame count shows that there is nothing in the file the header leaves
        // out.
        EXPECT_EQ(FileBytes(path.c_str()), kWavHeaderBytes + 2 * 2 * kSmall);

        // Opening again must keep the 512 frames already there and add buffer 2 behind them, which
        // brings the file to 44 + 2 * 768 = 1580 bytes.
        Transmit(playback, buffers, 2, 1);
        ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
        EXPECT_EQ(samples, buffers.block) << "both transmissions, in order, with nothing between them";
        EXPECT_EQ(FileBytes(path.c_str()), kWavHeaderBytes + 2 * 3 * kSmall);
    }
    // The device has been destroyed by now, and its end must not have changed the file.
    std::vector<std::int16_t> samples;
    SF_INFO info{};
    ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
    EXPECT_EQ(samples, buffers.block);
    EXPECT_TRUE(faults.Reports().empty());
}

TEST(WavRecordPlayback, AFullDiskStopsPlayingWithOneReportAndATrueHeader) {
    TempPath path("full.wav");
    WaitingFaultReport faults;
    WavRecordPlayback playback(path.c_str(), faults);
    // Three buffers go to the full disk; the fourth is kept for the transmission after the limit
    // is lifted.
    BufferSet buffers(4, kSmall);
    Fill(buffers, 40);
    CollectingSink sink;
    {
        // Room for the header, the first buffer and half of the second.
        constexpr std::uint32_t kRoom = kSmall + kSmall / 2;
        // Comes to 44 + 2 * 384 = 812 bytes. The limit ends with this block, while the device and
        // the sink live on outside it.
        fakes::FileSizeLimit limit(kWavHeaderBytes + 2 * kRoom);
        ASSERT_TRUE(limit.Ok());
        ASSERT_TRUE(playback.Open(AudioFormat{}, sink)) << playback.LastError();
        for (std::size_t i = 0; i < 3; ++i) {
            playback.Prepare(buffers.headers[i]);
            playback.Write(buffers.headers[i]);
        }
        // The report marks the moment the write failed; waiting for a second notice instead would
        // never end, as buffer 1 is not finished.
        ASSERT_TRUE(faults.WaitForOne());
        // Played no further: the station sees a device that stopped.
        EXPECT_EQ(sink.Notices().size(), 1u);
        // Brings back the half-written buffer and the one not yet begun, which makes three notices
        // with the first. The station could not reuse them otherwise.
        playback.Reset();
        ASSERT_EQ(sink.Notices().size(), 3u) << "every queued buffer comes back";
        playback.Close();

        const auto reports = faults.Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(std::string("cannot write \"") + path.c_str() + "\": File too large"),
                  std::string::npos)
            << reports[0];
        // The 384 samples that fitted last about 0.035 seconds, which is 0.0 with one decimal.
        EXPECT_NE(reports[0].find("stops at 0.0 s"), std::string::npos) << reports[0];
        std::vector<std::int16_t> samples;
        SF_INFO info{};
        ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
        // The half of buffer 1 that reached the disk counts too, so the header says 384 frames and
        // not just the 256 of the finished buffer.
        EXPECT_EQ(info.frames, kRoom) << "the header counts what is in the file";
        EXPECT_EQ(FileBytes(path.c_str()), kWavHeaderBytes + 2 * kRoom);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), buffers.block.begin()));
    }
    // With room again, the next transmission goes on after what was written.
    Transmit(playback, buffers, 3, 1);
    std::vector<std::int16_t> samples;
    SF_INFO info{};
    ASSERT_TRUE(testing::ReadWav(path.c_str(), samples, info));
    // 256 + 128 + 256 = 640 samples: the first buffer, half of the second and all of the fourth.
    // The lost half leaves no hole.
    ASSERT_EQ(samples.size(), kSmall + kSmall / 2 + kSmall);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end() - kSmall, buffers.block.begin())) << "nothing overwritten";
    // Buffer 3 starts at sample 768 of the block, and it must follow directly on the 384 samples
    // kept from before.
    EXPECT_TRUE(std::equal(samples.end() - kSmall, samples.end(), buffers.block.begin() + 3 * kSmall));
    // Still the one report from the full disk: the second transmission went through without adding
    // another.
    EXPECT_EQ(faults.Reports().size(), 1u);
}

}  // namespace
}  // namespace quellmark
