#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "io/AudioCapture.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeMessageBoxes.h"

namespace quellmark {
namespace {

// The device completes buffers on its own thread while this thread hands
// them off, as the capture callback and Timer3 do. Whatever the interleaving,
// each slot written holds one whole buffer and the buffers reach the ring in
// the order they were recorded.
TEST(CaptureConcurrency, DeviceThreadCompletesWhileTheHandOffRuns) {
    constexpr int kCompletions = 400;
    fakes::FakeAudioInput input;
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    DeviceWorker worker;
    AudioCapture capture(input, boxes, faults, worker);
    auto ring = std::make_unique<CaptureRing>();
    capture.OpenCapture(11025);
    input.StartCompletionThread(kCompletions);

    int handedOff = 0;
    std::int16_t lastValue = 0;
    bool wholeBuffers = true;
    bool inOrder = true;
    while (lastValue < kCompletions) {
        if (!capture.HasPendingBuffer()) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_TRUE(capture.HandOff(*ring));
        const auto& slot = ring->slots[(ring->writeCounter - 1) % kCaptureSlots];
        for (std::int16_t s : slot) wholeBuffers = wholeBuffers && s == slot[0];
        inOrder = inOrder && slot[0] > lastValue;
        lastValue = slot[0];
        ++handedOff;
        if (!wholeBuffers || !inOrder) break;
    }
    input.JoinCompletionThread();
    EXPECT_TRUE(wholeBuffers);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(capture.CaptureStarted());
    EXPECT_EQ(ring->writeCounter, static_cast<std::uint32_t>(handedOff));
    EXPECT_LE(capture.PendingBuffers().count, 3u);
    capture.CloseCapture();
    EXPECT_FALSE(capture.HandOff(*ring));
}

}  // namespace
}  // namespace quellmark
