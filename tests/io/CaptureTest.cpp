/*
 * Steps audio capture by hand through a fake input device, on one thread, and checks which buffer
 * ends up where. Each completed buffer is filled with a single running number, so a ring slot
 * shows where its samples came from. Completions enter a pending queue as buffer number plus one,
 * with 0 for an empty position; a hand-off copies the front entry into the next ring slot, moves
 * the rest forward and gives the buffer back to the device. The tests follow the order open,
 * complete, hand off, close, and pin down what the queue does when completions outrun hand-offs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "io/AudioCapture.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeMessageBoxes.h"

namespace quellmark {
namespace {

using Positions = std::array<std::uint32_t, kPendingPositions>;

// Each test starts with the device already open. The capture object is built from the fakes and
// the worker, so they are declared before it and destroyed after it.
class Capture : public ::testing::Test {
protected:
    void SetUp() override { capture.OpenCapture(11025); }

    // Compares the whole slot, so one filled only partly, or from two different buffers, does not
    // pass.
    bool SlotHolds(int slot, std::int16_t value) const {
        for (std::int16_t s : ring->slots[slot])
            if (s != value) return false;
        return true;
    }
    // The number is raised before use, so the first buffer carries 1 and no completed buffer
    // carries 0.
    void Complete(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(input.CompleteWith(static_cast<std::int16_t>(++completed)));
    }

    fakes::FakeAudioInput input;
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    DeviceWorker worker;
    AudioCapture capture{input, boxes, faults, worker};
    std::unique_ptr<CaptureRing> ring = std::make_unique<CaptureRing>();
    int completed = 0;  // buffer k of the run carries the value k + 1
};

// The figures follow from the format: 11025 samples a second of one 16-bit channel make 11025 * 2
// = 22050 bytes a second, and 4096 bytes are 2048 samples. Buffer i therefore starts 2048 * i
// samples into one continuous block.
TEST_F(Capture, OpeningQueuesAllEightBuffersAndStarts) {
    EXPECT_TRUE(capture.IsOpen());
    EXPECT_EQ(input.queueLog, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(input.prepares, 8);
    EXPECT_EQ(input.starts, 1);
    EXPECT_EQ(input.lastFormat.formatTag, 1);
    EXPECT_EQ(input.lastFormat.channels, 1);
    EXPECT_EQ(input.lastFormat.bitsPerSample, 16);
    EXPECT_EQ(input.lastFormat.samplesPerSecond, 11025u);
    EXPECT_EQ(input.lastFormat.averageBytesPerSecond, 22050u);
    for (int i = 0; i < kCaptureBuffers; ++i) {
        EXPECT_EQ(capture.Header(i).lengthBytes, 4096u);
        EXPECT_EQ(capture.Header(i).userValue, static_cast<std::uint32_t>(i));
        EXPECT_EQ(capture.Header(i).data, capture.Header(0).data + 2048 * i);
    }
    EXPECT_FALSE(capture.CaptureStarted());
    EXPECT_FALSE(capture.HasPendingBuffer());
}

// Sixteen completions go round the eight buffers twice. At k = 8, buffer 0 completes again: the
// queue shows 1, the value 9 lands in slot 0 and the write counter becomes 9, since it counts on
// without wrapping. The queue log ends with three rounds, one from opening and two from buffers
// given back.
TEST_F(Capture, CompletionsArriveInOrderIntoTheRing) {
    for (int k = 0; k < 16; ++k) {
        Complete(1);
        EXPECT_TRUE(capture.CaptureStarted());
        EXPECT_EQ(capture.PendingBuffers().positions[0], static_cast<std::uint32_t>(k % 8 + 1));
        ASSERT_TRUE(capture.HandOff(*ring));
        EXPECT_EQ(ring->writeCounter, static_cast<std::uint32_t>(k + 1));
        EXPECT_TRUE(SlotHolds(k % 8, static_cast<std::int16_t>(k + 1))) << "slot " << k % 8;
    }
    std::vector<std::uint32_t> expected;
    for (int round = 0; round < 3; ++round)
        for (std::uint32_t i = 0; i < 8; ++i) expected.push_back(i);
    EXPECT_EQ(input.queueLog, expected);
}

TEST_F(Capture, ThreeCompletionsBeforeATick) {
    Complete(3);
    EXPECT_EQ(capture.PendingBuffers().positions, (Positions{1, 2, 3, 0, 0}));
    EXPECT_EQ(capture.PendingBuffers().count, 3u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(capture.HandOff(*ring));
        EXPECT_TRUE(SlotHolds(k, static_cast<std::int16_t>(k + 1)));
    }
    EXPECT_EQ(capture.PendingBuffers().positions, (Positions{0, 0, 0, 0, 0}));
    EXPECT_EQ(capture.PendingBuffers().count, 0u);
}

// Buffers 0 to 2 fill the first three positions and the count stops at 3. Buffer 3 then goes into
// the fourth position as 4, and buffer 4 overwrites it with 5, so the value 4 is lost. Four
// hand-offs still succeed although the count said 3: the positions decide whether something is
// pending, and the count stops at 0.
TEST_F(Capture, FiveCompletionsReplaceTheFourthAndTheCountStaysInRange) {
    Complete(5);
    EXPECT_EQ(capture.PendingBuffers().positions, (Positions{1, 2, 3, 5, 0}));
    EXPECT_EQ(capture.PendingBuffers().count, 3u);
    const std::vector<std::int16_t> expectedValues = {1, 2, 3, 5};
    for (std::size_t k = 0; k < expectedValues.size(); ++k) {
        ASSERT_TRUE(capture.HandOff(*ring));
        EXPECT_TRUE(SlotHolds(static_cast<int>(k), expectedValues[k]));
    }
    EXPECT_EQ(capture.PendingBuffers().count, 0u);
    EXPECT_EQ(capture.PendingBuffers().positions, (Positions{0, 0, 0, 0, 0}));
    // An empty queue hands off nothing and changes nothing.
    EXPECT_FALSE(capture.HasPendingBuffer());
    EXPECT_FALSE(capture.HandOff(*ring));
    EXPECT_EQ(ring->writeCounter, 4u);
    EXPECT_EQ(capture.PendingBuffers().count, 0u);
    // Buffer 3 was never given back to the device.
    const auto queued = input.QueuedBuffers();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), 3u), 0);
    // Buffers 5, 6 and 7 were still with the device; 0, 1, 2 and 4 follow in the order of their
    // hand-offs.
    EXPECT_EQ(queued, (std::vector<std::uint32_t>{5, 6, 7, 0, 1, 2, 4}));
}

// The count is also the index where the next completion is written. After five completions and one
// hand-off it is 2 while three positions are filled, so the next number, 6, lands on the 5 and
// that buffer is lost too.
TEST_F(Capture, FiveCompletionsThenOneHandOffLeaveTwoCounted) {
    Complete(5);
    ASSERT_TRUE(capture.HandOff(*ring));
    EXPECT_EQ(capture.PendingBuffers().positions, (Positions{2, 3, 5, 0, 0}));
    EXPECT_EQ(capture.PendingBuffers().count, 2u);
    Complete(1);  // buffer 5 replaces the number in position 2
    EXPECT_EQ(capture.PendingBuffers().positions, (Positions{2, 3, 6, 0, 0}));
    EXPECT_EQ(capture.PendingBuffers().count, 3u);
}

TEST_F(Capture, CloseWithBuffersQueuedLetsNothingReachTheRing) {
    Complete(2);
    ASSERT_TRUE(capture.HandOff(*ring));
    capture.CloseCapture();
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_EQ(input.stops, 1);
    EXPECT_EQ(input.resets, 1);
    EXPECT_EQ(input.unprepares, 8);
    EXPECT_EQ(input.closes, 1);
    // One entry was left before closing. Closing makes the device return the buffers it still
    // held, which raises the count to its limit of 3. The entries remain in the queue, but a
    // closed capture reports nothing pending and refuses the hand-off.
    const auto queue = capture.PendingBuffers();
    EXPECT_EQ(queue.count, 3u);
    EXPECT_NE(queue.positions[0], 0u);
    EXPECT_EQ(queue.positions[4], 0u);
    EXPECT_FALSE(capture.HasPendingBuffer());
    EXPECT_FALSE(capture.HandOff(*ring));
    EXPECT_EQ(ring->writeCounter, 1u);
    EXPECT_EQ(capture.Header(0).data, nullptr);

    capture.CloseCapture();  // closing a closed device does nothing
    EXPECT_EQ(input.closes, 1);

    // The way back to receive mode clears the queue before reopening.
    capture.ClearPendingQueue();
    // The queue must be empty before this call, or entries left from closing would count as
    // pending once the device is open again.
    capture.OpenCapture(11025);
    EXPECT_FALSE(capture.HasPendingBuffer());
    Complete(1);
    ASSERT_TRUE(capture.HandOff(*ring));
    // The ring's write counter was 1 and is not reset by closing or reopening, so the third
    // completed buffer, carrying 3, goes into slot 1.
    EXPECT_TRUE(SlotHolds(1, static_cast<std::int16_t>(completed)));
}

// Does not use the fixture, because that opens the device successfully before the test body runs.
// The close between the two attempts must do nothing, as the zero stop count shows, and the second
// attempt must warn again.
TEST(CaptureDevice, MissingDeviceWarnsOnEveryAttemptAndObtainsNothing) {
    fakes::FakeAudioInput input;
    input.failOpen = true;
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    DeviceWorker worker;
    AudioCapture capture(input, boxes, faults, worker);
    capture.OpenCapture(11025);
    capture.CloseCapture();
    capture.OpenCapture(11025);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown) {
        EXPECT_EQ(box.kind, "warning");
        EXPECT_EQ(box.text, "Cannot Open Audio Input Device");
        EXPECT_EQ(box.caption, "Korvane CW Program");
    }
    EXPECT_FALSE(capture.IsOpen());
    EXPECT_EQ(input.prepares, 0);
    EXPECT_EQ(input.starts, 0);
    EXPECT_EQ(input.stops, 0);
    EXPECT_EQ(capture.Header(0).data, nullptr);
}

}  // namespace
}  // namespace quellmark
