/*
 * Runs AudioPlayback against a fake output that queues buffers until the test finishes them one at
 * a time. Opening queues two silent buffers; while transmitting, a finished buffer is marked as
 * played, and the test then refills and writes it again. Closing gets the queued buffers back and
 * leaves a second close with nothing to do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "io/AudioPlayback.h"
#include "tests/support/FakeAudioOutput.h"
#include "tests/support/FakeMessageBoxes.h"

namespace quellmark {
namespace {

class Playback : public ::testing::Test {
protected:
    fakes::FakeAudioOutput output;
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    DeviceWorker worker;
    // Declared last because it is built from the four members above and, with members destroyed in
    // reverse order, goes before they do.
    AudioPlayback playback{output, boxes, faults, worker};
};

TEST_F(Playback, OpeningPrimesBothBuffersWithSilenceBufferZeroFirst) {
    playback.OpenPlayback(11025);
    EXPECT_TRUE(playback.IsOpen());
    EXPECT_EQ(output.writeLog, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(output.prepares, 2);
    EXPECT_EQ(output.lastFormat.samplesPerSecond, 11025u);
    EXPECT_EQ(output.lastFormat.blockAlign, 2);
    // Both buffers lie in one block of memory, 2048 samples apart.
    EXPECT_EQ(playback.Buffer(1), playback.Buffer(0) + 2048);
    while (output.FinishNext()) {
    }
    EXPECT_EQ(output.played, std::vector<std::int16_t>(2 * 2048, 0));
    EXPECT_EQ(output.playedLog, (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(Playback, NoticesMarkBuffersOnlyWhileTransmitting) {
    playback.OpenPlayback(11025);
    ASSERT_TRUE(output.FinishNext());
    EXPECT_FALSE(playback.Played(0)) << "not transmitting: the notice changes nothing";
    // Buffer 0 finished before this call and stays unmarked; the next notice is for buffer 1.
    playback.StartTransmitting();
    ASSERT_TRUE(output.FinishNext());
    EXPECT_TRUE(playback.Played(1));
    EXPECT_FALSE(playback.Played(0));
}

TEST_F(Playback, HandOffRefillsAndRequeuesTheBufferInTurn) {
    // Transmitting starts before the device opens here, so even the notice for the first silent
    // buffer marks it.
    playback.StartTransmitting();
    playback.OpenPlayback(11025);
    ASSERT_TRUE(output.FinishNext());
    ASSERT_TRUE(playback.Played(0));
    playback.PrepareBuffer(0);
    std::fill_n(playback.Buffer(0), 2048, std::int16_t{1234});
    playback.ClearPlayed(0);
    playback.WriteBuffer(0);
    EXPECT_EQ(output.writeLog, (std::vector<std::uint32_t>{0, 1, 0}));
    output.FinishNext();
    output.FinishNext();
    EXPECT_EQ(output.playedLog, (std::vector<std::uint32_t>{0, 1, 0}));
    // The first 2 * 2048 samples are the opening silence, so this index is sample 100 of the
    // refilled buffer.
    EXPECT_EQ(output.played[2 * 2048 + 100], 1234);
}

TEST_F(Playback, CloseReturnsBuffersWithoutMarkingThem) {
    playback.StartTransmitting();
    playback.OpenPlayback(11025);
    // Transmitting ends before the close, so buffers that come back during it find marking
    // switched off.
    playback.StopTransmitting();
    playback.ClosePlayback();
    EXPECT_EQ(output.resets, 1);
    EXPECT_EQ(output.unprepares, 2);
    EXPECT_EQ(output.closes, 1);
    EXPECT_EQ(output.QueuedCount(), 0u);
    EXPECT_FALSE(playback.Played(0));
    EXPECT_FALSE(playback.Played(1));
    EXPECT_FALSE(playback.IsOpen());
    EXPECT_EQ(playback.Buffer(0), nullptr);
    playback.ClosePlayback();
    EXPECT_EQ(output.closes, 1);
}

TEST_F(Playback, MissingDeviceWarnsAndObtainsNothing) {
    output.failOpen = true;
    playback.OpenPlayback(11025);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cannot Open Audio Output Device");
    EXPECT_EQ(boxes.shown[0].caption, "Korvane CW Program");
    EXPECT_FALSE(playback.IsOpen());
    EXPECT_TRUE(output.writeLog.empty());
    EXPECT_EQ(playback.Buffer(0), nullptr);
    playback.ClosePlayback();
    EXPECT_EQ(output.resets, 0);
}

}  // namespace
}  // namespace quellmark
