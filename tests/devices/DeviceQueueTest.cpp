/*
 * Drives the capture and playback queues from the test's own thread, with each Fill or Play call
 * standing in for one audio callback. Headers go into a queue, sample blocks of varying size pass
 * through it, and the sink's notices show which buffers came back and in what order. BufferSet
 * numbers its headers from 0 in userValue, which identifies a buffer in a notice. The sink copies
 * the samples at completion, so queueing a buffer again doesn't alter what was recorded earlier.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "io/portaudio/CaptureQueue.h"
#include "io/portaudio/PlaybackQueue.h"
#include "tests/devices/CollectingSink.h"
#include "tests/devices/WavFiles.h"

namespace quellmark {
namespace {

using testing::BufferSet;
using testing::CollectingSink;

constexpr std::uint32_t kBlock = 2048;

// Copies the half-open range starting at from. Nothing checks the bounds, so from + count must not
// exceed samples.size().
std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    return {samples.begin() + static_cast<std::ptrdiff_t>(from),
            samples.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

class CaptureChunkTest : public ::testing::TestWithParam<unsigned long> {};

TEST_P(CaptureChunkTest, FillsBuffersInQueueOrderWhateverTheCallbackSize) {
    const unsigned long chunk = GetParam();
    BufferSet buffers(8, kBlock);
    CaptureQueue queue;
    for (auto& header : buffers.headers) queue.Queue(header);
    const auto input = testing::Ramp(8 * kBlock + 500);
    CollectingSink sink;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        // The last piece may be short: at chunk 3000, five full calls cover 15000 of the 16884
        // samples and the sixth passes 1884.
        const std::size_t n = std::min<std::size_t>(chunk, input.size() - at);
        queue.Fill(input.data() + at, n, &sink);
    }
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 8u);
    for (std::uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(notices[i].userValue, i);
        EXPECT_EQ(notices[i].samples, Slice(input, i * kBlock, kBlock)) << "buffer " << i;
    }
    EXPECT_EQ(queue.DroppedSamples(), 500u);  // nothing was queued for the last 500
}

// One buffer is 2048 samples: 256 divides it evenly, 100 makes buffer ends fall inside a callback,
// 3000 reaches into the next buffer, and 20000 exceeds the whole input, so one call has to
// complete eight buffers and count the drop.
INSTANTIATE_TEST_SUITE_P(CallbackSizes, CaptureChunkTest, ::testing::Values(1ul, 100ul, 256ul, 2048ul, 3000ul, 20000ul));

TEST(CaptureQueue, BufferHandedBackTakesTheNextSamples) {
    BufferSet buffers(2, kBlock);
    CaptureQueue queue;
    CollectingSink sink;
    queue.Queue(buffers.headers[0]);
    queue.Queue(buffers.headers[1]);
    const auto input = testing::Ramp(3 * kBlock);
    queue.Fill(input.data(), kBlock, &sink);
    // Buffer 0 now queues behind buffer 1, so the next 4096 samples must fill 1 and then 0, both
    // within a single call.
    queue.Queue(buffers.headers[0]);
    queue.Fill(input.data() + kBlock, 2 * kBlock, &sink);
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[1].userValue, 1u);
    EXPECT_EQ(notices[2].userValue, 0u);
    EXPECT_EQ(notices[2].samples, Slice(input, 2 * kBlock, kBlock));
    EXPECT_EQ(queue.DroppedSamples(), 0u);
}

TEST(CaptureQueue, ReturnHeadGivesBackThePartlyFilledBufferAndTheNextStartsAfresh) {
    BufferSet buffers(3, kBlock);
    CaptureQueue queue;
    CollectingSink sink;
    for (auto& header : buffers.headers) queue.Queue(header);
    const auto input = testing::Ramp(kBlock + 100);
    queue.Fill(input.data(), 100, &sink);
    queue.ReturnHead(&sink);
    ASSERT_EQ(sink.Notices().size(), 1u);
    EXPECT_EQ(Slice(sink.Notices()[0].samples, 0, 100), Slice(input, 0, 100));

    // Exactly one block must complete buffer 1 from its first sample. A fill position left at 100
    // would complete it after 1948 samples, with the data shifted.
    queue.Fill(input.data() + 100, kBlock, &sink);
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].userValue, 1u);
    EXPECT_EQ(notices[1].samples, Slice(input, 100, kBlock));
}

TEST(CaptureQueue, ReturnAllGivesBackEveryBufferOldestFirstThenDrops) {
    BufferSet buffers(4, kBlock);
    CaptureQueue queue;
    CollectingSink sink;
    for (auto& header : buffers.headers) queue.Queue(header);
    queue.Fill(nullptr, 10, &sink);
    queue.ReturnAll(&sink);
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(notices[i].userValue, i);
    EXPECT_FALSE(queue.Holds(buffers.headers[0]));
    queue.Fill(nullptr, 64, &sink);
    EXPECT_EQ(queue.DroppedSamples(), 64u);
}

TEST(CaptureQueue, ABufferAlreadyHeldIsNotQueuedTwice) {
    BufferSet buffers(1, kBlock);
    CaptureQueue queue;
    CollectingSink sink;
    queue.Queue(buffers.headers[0]);
    queue.Queue(buffers.headers[0]);
    EXPECT_TRUE(queue.Holds(buffers.headers[0]));
    const auto input = testing::Ramp(2 * kBlock);
    // A second entry for the same header would take the second block as well, giving two notices
    // and no drop.
    queue.Fill(input.data(), input.size(), &sink);
    EXPECT_EQ(sink.Notices().size(), 1u);
    EXPECT_EQ(queue.DroppedSamples(), kBlock);
}

TEST(CaptureQueue, MissingInputIsRecordedAsSilence) {
    BufferSet buffers(1, 16);
    // BufferSet starts out zeroed, so a non-zero fill is needed to tell written silence from
    // samples never touched.
    std::fill(buffers.block.begin(), buffers.block.end(), std::int16_t{99});
    CaptureQueue queue;
    CollectingSink sink;
    queue.Queue(buffers.headers[0]);
    queue.Fill(nullptr, 16, &sink);
    ASSERT_EQ(sink.Notices().size(), 1u);
    EXPECT_EQ(sink.Notices()[0].samples, std::vector<std::int16_t>(16, 0));
}

class PlaybackChunkTest : public ::testing::TestWithParam<unsigned long> {};

TEST_P(PlaybackChunkTest, PlaysBuffersBackToBackThenSilence) {
    const unsigned long chunk = GetParam();
    BufferSet buffers(3, kBlock);
    const auto content = testing::Ramp(3 * kBlock);
    std::copy(content.begin(), content.end(), buffers.block.begin());
    PlaybackQueue queue;
    CollectingSink sink;
    for (auto& header : buffers.headers) queue.Write(header);
    // The -1 filler differs from silence, so the final 100 zeros must have been written by Play.
    std::vector<std::int16_t> output(3 * kBlock + 100, -1);
    for (std::size_t at = 0; at < output.size(); at += chunk) {
        queue.Play(output.data() + at, std::min<std::size_t>(chunk, output.size() - at), &sink);
    }
    EXPECT_EQ(Slice(output, 0, 3 * kBlock), content);
    EXPECT_EQ(Slice(output, 3 * kBlock, 100), std::vector<std::int16_t>(100, 0));
    EXPECT_EQ(queue.SilentSamples(), 100u);
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(notices[i].userValue, i);
}

// The output is 6244 samples. 5000 makes the second call cross from the last buffer into silence
// at 6144, and 7000 plays the three buffers and the silence in one call.
INSTANTIATE_TEST_SUITE_P(CallbackSizes, PlaybackChunkTest, ::testing::Values(1ul, 256ul, 2048ul, 5000ul, 7000ul));

TEST(PlaybackQueue, AfterAnUnderrunTheNextBufferPlaysFromItsStart) {
    BufferSet buffers(1, kBlock);
    const auto content = testing::Ramp(kBlock);
    std::copy(content.begin(), content.end(), buffers.block.begin());
    PlaybackQueue queue;
    CollectingSink sink;
    std::vector<std::int16_t> output(50 + kBlock, -1);
    // Silence played with nothing queued must not use up any of the buffer written afterwards: its
    // first sample belongs at output[50].
    queue.Play(output.data(), 50, &sink);
    queue.Write(buffers.headers[0]);
    queue.Play(output.data() + 50, kBlock, &sink);
    EXPECT_EQ(Slice(output, 0, 50), std::vector<std::int16_t>(50, 0));
    EXPECT_EQ(Slice(output, 50, kBlock), content);
    EXPECT_EQ(sink.Notices().size(), 1u);
}

TEST(PlaybackQueue, ReturnAllStopsMidBufferAndReportsEveryBuffer) {
    BufferSet buffers(2, kBlock);
    PlaybackQueue queue;
    CollectingSink sink;
    for (auto& header : buffers.headers) queue.Write(header);
    std::vector<std::int16_t> output(kBlock, -1);
    queue.Play(output.data(), 100, &sink);
    queue.ReturnAll(&sink);
    const auto notices = sink.Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].userValue, 0u);
    EXPECT_EQ(notices[1].userValue, 1u);
    // A buffer still held would be finished by a whole block and add a third notice; the count
    // staying at two shows that the queue let go of both.
    queue.Play(output.data(), kBlock, &sink);
    EXPECT_EQ(output, std::vector<std::int16_t>(kBlock, 0));
    EXPECT_EQ(sink.Notices().size(), 2u);
}

}  // namespace
}  // namespace quellmark
