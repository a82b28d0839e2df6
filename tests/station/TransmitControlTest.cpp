/*
 * Drives a whole station through Tx ON, playback ticks and Tx OFF over in-memory devices. A test
 * lets the fake output finish a buffer and then ticks the station, which refills that buffer. The
 * output keeps the samples it played, so they can be compared block by block with those a separate
 * Transmitter builds from the same text; two silent blocks come before them in a transmission.
 * Other tests make the audio or serial fakes fail and check that the station is receiving again,
 * and the release tried, before a message box waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

// The blocks an uninterrupted transmission of `text` (as copied from the
// transmit buffer) hands to the device, after the two silent ones.
std::vector<std::vector<std::int16_t>> FrameBlocks(const std::string& text, int count) {
    // A Transmitter apart from the station's, so working out the expected blocks does not move the
    // station's own place in the frame stream.
    auto tx = std::make_unique<Transmitter>();
    tx->BuildFrames(text);
    std::vector<std::vector<std::int16_t>> blocks(count, std::vector<std::int16_t>(kBlockSize));
    for (auto& block : blocks) tx->FillPlaybackBlock(block.data());
    return blocks;
}

// Blocks count from the first one the device ever played, silent ones included, over all
// transmissions of the rig. The block must have been played already, or the copy would run past
// the end of the samples.
std::vector<std::int16_t> PlayedBlock(const StationRig& rig, std::size_t index) {
    const auto begin = rig.output.played.begin() + static_cast<std::ptrdiff_t>(index * kBlockSize);
    return std::vector<std::int16_t>(begin, begin + kBlockSize);
}

// The device finishes the buffer it is playing; the next tick refills it.
void PlayOneBuffer(StationRig& rig) {
    // A failed assertion leaves only this function, not the test that called it.
    ASSERT_TRUE(rig.output.FinishNext());
    rig.Tick();
}

TEST(TransmitControl, TxOnEntersTransmitMode) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig.Type(TextView::Memo4, "hello world");
    rig->Button1Click();

    EXPECT_EQ(rig.views.button1Caption, "Tx OFF");
    EXPECT_TRUE(rig->Transmitting());
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer1));
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer3));
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer2));
    EXPECT_TRUE(rig.views.Enabled(Control::Button1));
    EXPECT_TRUE(rig.views.Enabled(Control::Button11));
    EXPECT_FALSE(rig.views.Enabled(Control::SetUp1));
    EXPECT_EQ(rig.views.focus, Control::Memo4);

    EXPECT_FALSE(rig->Capture().IsOpen());
    // The capture device opened at start-up has been closed, and its first header no longer points
    // at samples.
    EXPECT_EQ(rig.input.closes, 1);
    EXPECT_EQ(rig->Capture().Header(0).data, nullptr);
    EXPECT_TRUE(rig->Playback().IsOpen());
    EXPECT_EQ(rig.output.writeLog, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(rig.output.lastFormat.samplesPerSecond, 11025u);

    // The worked example of the frame format, and the padded, selected buffer.
    const FrameStream& frames = rig->Tx().Frames();
    // A frame is ten characters: a digit counting from 0, eight characters of text and a closing
    // character. HELLO WO fills the first; RLD and five spaces fill the second, which makes the
    // length 20. Read as a C string, the characters must be followed by a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(frames.characters.data())), "0HELLO WO,1RLD     6");
    EXPECT_EQ(frames.length, 20);
    EXPECT_EQ(rig.Text(TextView::Memo4), "HELLO WORLD        ");
    EXPECT_EQ(rig.views.SelectedText(TextView::Memo4), "HELLO WORLD        ");
}

TEST(TransmitControl, TxOffReturnsToReceiveMode) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig->Button1Click();
    // Buffer 0 is played and refilled first, so both buffers are with the device when Tx OFF
    // closes it.
    PlayOneBuffer(rig);
    rig->Button1Click();

    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_FALSE(rig->Transmitting());
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer3));
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer2));
    EXPECT_FALSE(rig.views.Enabled(Control::Button11));
    EXPECT_TRUE(rig.views.Enabled(Control::SetUp1));
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    EXPECT_FALSE(rig->Playback().IsOpen());
    EXPECT_EQ(rig.output.closes, 1);
    EXPECT_TRUE(rig->Capture().IsOpen());
    EXPECT_EQ(rig.input.opens, 2);
    // Buffers returned by the close were not marked as played.
    EXPECT_FALSE(rig->Playback().Played(0));
    EXPECT_FALSE(rig->Playback().Played(1));
}

TEST(TransmitControl, EmptyBufferSendsOneFrameOfSpaces) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig->Button1Click();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rig->Tx().Frames().characters.data())), "0        8");
}

TEST(TransmitControl, TickBeforeTheBufferIsPlayedDoesNothing) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig->Button1Click();
    // Copied after Tx ON, so an equal log later proves that the idle ticks started and stopped no
    // timer.
    const auto timerLog = rig.timers.log;
    for (int i = 0; i < 3; ++i) rig.Tick();
    EXPECT_EQ(rig.output.writeLog.size(), 2u);
    EXPECT_EQ(rig.timers.log, timerLog);
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer2));
    EXPECT_EQ(rig->NextPlaybackBuffer(), 0);
}

TEST(TransmitControl, FeedAlternatesBuffersFromTheRing) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig.Type(TextView::Memo4, "HELLO WORLD");
    rig->Button1Click();
    // Taken from the view after Tx ON, which has put the text into the padded form that is sent.
    const auto expected = FrameBlocks(rig.Text(TextView::Memo4), 6);
    for (int i = 0; i < 6; ++i) {
        PlayOneBuffer(rig);
        // With i = 0 buffer 0 has been refilled and buffer 1 is next; with i = 1 it is buffer 0
        // again.
        EXPECT_EQ(rig->NextPlaybackBuffer(), (i + 1) % 2);
        EXPECT_TRUE(rig.timers.Running(TimerId::Timer2));
    }
    EXPECT_EQ(rig.output.writeLog, (std::vector<std::uint32_t>{0, 1, 0, 1, 0, 1, 0, 1}));
    // Two silent buffers, then the refilled ones in order.
    EXPECT_EQ(PlayedBlock(rig, 0), std::vector<std::int16_t>(kBlockSize, 0));
    EXPECT_EQ(PlayedBlock(rig, 1), std::vector<std::int16_t>(kBlockSize, 0));
    // Six of the eight written buffers have been played; the last two must be played as well
    // before blocks 6 and 7 can be read.
    while (rig.output.FinishNext()) {
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayedBlock(rig, 2 + i), expected[i]) << "block " << i;
}

// Without an output the transmitter is not keyed (a carrier with nothing on
// it): the box says so and the station is back in receive mode at once.
TEST(TransmitControl, NoPlaybackDeviceKeysNothingAndReturnsToReceiveMode) {
    StationRig rig;
    rig.output.failOpen = true;
    rig.StartWithConfig("G4XYZ COM1");
    rig->Button1Click();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot Open Audio Output Device");
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane CW Program");
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_FALSE(rig.serial.Keyed());
    rig.Tick();
    EXPECT_TRUE(rig.output.writeLog.empty());
    EXPECT_TRUE(rig->Capture().IsOpen());
}

// Each test starts while transmitting, with the two silent buffers queued and the first four
// expected frame blocks at hand.
class Identification : public ::testing::Test {
protected:
    void SetUp() override {
        rig.StartWithConfig("G4XYZ NONE");
        rig.Type(TextView::Memo4, "HELLO WORLD");
        rig->Button1Click();
        frames = FrameBlocks(rig.Text(TextView::Memo4), 4);
        // Serves as the index of the last identification block, not as their number: the loops run
        // from 0 to lastBlock inclusive, so a value of 5 would mean six blocks.
        lastBlock = rig->Tx().CwIdSamples().blockCount;
    }
    std::vector<std::int16_t> IdBlock(int k) const {
        const auto& samples = rig->Tx().CwIdSamples().samples;
        return std::vector<std::int16_t>(samples.begin() + k * kBlockSize, samples.begin() + (k + 1) * kBlockSize);
    }
    StationRig rig;
    std::vector<std::vector<std::int16_t>> frames;
    int lastBlock = 0;
};

// The frame stream stops after its block 1 and goes on with block 2, with nothing lost or
// repeated. The device plays two silent blocks, frame blocks 0 and 1, the lastBlock + 1
// identification blocks, then frame blocks 2 and 3.
TEST_F(Identification, TakesOverAndHandsBackTheFrameStreamWhereItStopped) {
    PlayOneBuffer(rig);
    PlayOneBuffer(rig);
    rig->Button11Click();
    EXPECT_FALSE(rig.views.Enabled(Control::Button11));
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    ASSERT_GT(lastBlock, 2);

    // The identification counts as active until its last block has been handed to the device, not
    // until that block has been heard: the last pass writes block lastBlock and clears the flag.
    for (int k = 0; k <= lastBlock; ++k) {
        EXPECT_TRUE(rig->Tx().CwIdProgress().active);
        PlayOneBuffer(rig);
    }
    EXPECT_FALSE(rig->Tx().CwIdProgress().active);
    EXPECT_TRUE(rig.views.Enabled(Control::Button11));
    EXPECT_TRUE(rig.views.Enabled(Control::Button1));
    PlayOneBuffer(rig);
    PlayOneBuffer(rig);
    while (rig.output.FinishNext()) {
    }

    std::size_t block = 2;
    EXPECT_EQ(PlayedBlock(rig, block++), frames[0]);
    EXPECT_EQ(PlayedBlock(rig, block++), frames[1]);
    for (int k = 0; k <= lastBlock; ++k) EXPECT_EQ(PlayedBlock(rig, block++), IdBlock(k)) << "id block " << k;
    EXPECT_EQ(PlayedBlock(rig, block++), frames[2]);
    EXPECT_EQ(PlayedBlock(rig, block++), frames[3]);
}

// Blocks 0 and 1 were handed over but still wait behind the silent buffers when Tx OFF closes the
// device. They count as sent, so the next Tx ON goes on with block 2.
TEST_F(Identification, TxOffLeavesItPendingAndTheNextTxOnContinuesIt) {
    rig->Button11Click();
    PlayOneBuffer(rig);  // id block 0
    PlayOneBuffer(rig);  // id block 1
    rig->Button1Click();
    EXPECT_FALSE(rig.views.Enabled(Control::Button11));
    EXPECT_TRUE(rig->Tx().CwIdProgress().active);
    EXPECT_EQ(rig->Tx().CwIdProgress().nextBlock, 2);

    rig->Button1Click();
    EXPECT_TRUE(rig.views.Enabled(Control::Button11));
    const auto restarted = FrameBlocks(rig.Text(TextView::Memo4), 1);
    // Counted before the new transmission plays anything; only played blocks are in there, so this
    // is where its first silent block will land.
    const std::size_t firstOfRestart = rig.output.played.size() / kBlockSize + 0;
    // Refills with blocks 2 to lastBlock, then once more with the first block of the new frame
    // stream.
    for (int k = 2; k <= lastBlock + 1; ++k) PlayOneBuffer(rig);
    EXPECT_FALSE(rig->Tx().CwIdProgress().active);
    while (rig.output.FinishNext()) {
    }
    // The two silent buffers of the new start, the rest of the identification,
    // then the new frame stream from its start.
    std::size_t block = firstOfRestart + 2;
    for (int k = 2; k <= lastBlock; ++k) EXPECT_EQ(PlayedBlock(rig, block++), IdBlock(k)) << "id block " << k;
    EXPECT_EQ(PlayedBlock(rig, block), restarted[0]);
}

TEST_F(Identification, NocallIsRefusedAndFramesContinue) {
    // SetUp1 is disabled while transmitting, so the station goes back to receiving first.
    rig->Button1Click();
    rig.views.ClearText(TextView::Memo3);
    rig->SetUp1Click();
    // Cleared once more, so the field is empty whatever SetUp1Click put into it.
    rig.views.ClearText(TextView::Memo3);
    rig->BitBtn1Click();  // empty field: the callsign becomes NOCALL
    ASSERT_EQ(rig->Config().Callsign(), "NOCALL");
    rig->Button1Click();
    const auto expected = FrameBlocks(rig.Text(TextView::Memo4), 2);
    const std::size_t first = rig.output.played.size() / kBlockSize + 2;
    const std::size_t boxes = rig.boxes.shown.size();

    rig->Button11Click();
    ASSERT_EQ(rig.boxes.shown.size(), boxes + 1);
    EXPECT_EQ(rig.boxes.shown.back().text, "No Callsign !\nRun Set Up if you want to Transmit");
    EXPECT_EQ(rig.boxes.shown.back().caption, "Korvane Drimble Program");
    EXPECT_FALSE(rig->Tx().CwIdProgress().active);
    EXPECT_TRUE(rig.views.Enabled(Control::Button11));
    PlayOneBuffer(rig);
    PlayOneBuffer(rig);
    while (rig.output.FinishNext()) {
    }
    EXPECT_EQ(PlayedBlock(rig, first), expected[0]);
    EXPECT_EQ(PlayedBlock(rig, first + 1), expected[1]);
}

}  // namespace
}  // namespace quellmark

namespace quellmark {
namespace {

// A PTT port that refuses its lines (a USB adapter pulled, a port without
// modem lines): the operator is told what failed, and the station is back in
// receive mode before any box waits.
class FailingKeying : public ::testing::Test {
protected:
    void SetUp() override {
        rig.StartWithConfig("G4XYZ COM1");
        ASSERT_TRUE(rig->Ptt().IsOpen());
        // Notes, at the moment each box opens, the last serial call and whether the station still
        // transmits. back() needs an event to be there, which the opened port checked above
        // provides.
        rig.boxes.whileShown = [this](const fakes::ShownBox&) {
            eventsWhenBoxShown.push_back(rig.serial.events.back());
            transmittingWhenBoxShown.push_back(rig->Transmitting());
        };
    }
    void ExpectReceiveMode() {
        EXPECT_FALSE(rig->Transmitting());
        EXPECT_EQ(rig.views.button1Caption, "Tx ON");
        EXPECT_FALSE(rig->Playback().IsOpen());
        EXPECT_TRUE(rig->Capture().IsOpen());
        EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
        EXPECT_TRUE(rig.timers.Running(TimerId::Timer3));
        EXPECT_FALSE(rig.timers.Running(TimerId::Timer2));
        EXPECT_TRUE(rig.views.Enabled(Control::SetUp1));
    }
    fakes::StationRig rig;
    std::vector<std::string> eventsWhenBoxShown;
    std::vector<bool> transmittingWhenBoxShown;
};

// An output that cannot be opened (a playback file that is a directory, no
// sound server): the transmitter is never keyed and the station is back in
// receive mode at once.
TEST_F(FailingKeying, AnOutputThatCannotOpenKeysNothingAndEndsTheTransmission) {
    rig.output.failOpen = true;
    rig->Button1Click();
    ExpectReceiveMode();
    EXPECT_FALSE(rig.serial.Keyed());
    // Keyed() tells only the present state; the log would also show a keying that was released
    // again.
    for (const std::string& event : rig.serial.events) EXPECT_NE(event, "lines DTR=1 RTS=1") << "keyed";
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot Open Audio Output Device");
    ASSERT_FALSE(rig.faults.reports.empty());
    EXPECT_EQ(rig.faults.reports.back(),
              "audio output could not be opened: transmitting stopped, the transmitter was not keyed");
    rig.output.failOpen = false;
    rig->Button1Click();
    EXPECT_TRUE(rig->Transmitting()) << "the next Tx ON tries again";
    EXPECT_TRUE(rig.serial.Keyed());
}

// The fake logs a line change before refusing it, so the log shows attempts. Keying fails first,
// then the release is tried and fails too, which gives two boxes and two reports.
TEST_F(FailingKeying, KeyingThatFailsStopsTransmittingAndSaysWhy) {
    rig.serial.failLines = true;
    rig->Button1Click();
    ExpectReceiveMode();
    ASSERT_EQ(rig.boxes.shown.size(), 2u);
    EXPECT_EQ(rig.boxes.shown[0].text, std::string("PTT keying failed, transmitting stopped:\n") +
                                           fakes::FakeSerialLines::kLinesError);
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane Drimble Program");
    EXPECT_EQ(rig.boxes.shown[1].text, std::string("PTT release failed, the transmitter may still be keyed:\n") +
                                           fakes::FakeSerialLines::kLinesError);
    // Both boxes wait only after the release has been tried.
    EXPECT_EQ(eventsWhenBoxShown, (std::vector<std::string>{"lines DTR=0 RTS=0", "lines DTR=0 RTS=0"}));
    EXPECT_EQ(transmittingWhenBoxShown, (std::vector<bool>{false, false}));
    EXPECT_EQ(rig.faults.reports.size(), 2u) << "one report per failed line change";
}

TEST_F(FailingKeying, ReleaseThatFailsIsShownAfterReceiveModeIsReached) {
    rig->Button1Click();
    ASSERT_TRUE(rig.serial.Keyed());
    // Set after keying, so only the release fails; the fake then keeps both lines on.
    rig.serial.failLines = true;
    rig->Button1Click();
    ExpectReceiveMode();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, std::string("PTT release failed, the transmitter may still be keyed:\n") +
                                           fakes::FakeSerialLines::kLinesError);
    EXPECT_EQ(rig.faults.reports, (std::vector<std::string>{fakes::FakeSerialLines::kLinesError}));
    EXPECT_TRUE(rig->Ptt().IsOpen()) << "the next transmission tries the port again and says so if it fails";
}

// The capture device's box on the way back to receive mode waits until the
// transmitter has been released, so a box nobody closes keys nothing.
TEST_F(FailingKeying, BoxesOnTheWayToReceiveModeWaitForTheRelease) {
    rig->Button1Click();
    // The input was opened at start-up, so the next open, and the failure, comes with Tx OFF.
    rig.input.failOpen = true;
    rig->Button1Click();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot Open Audio Input Device");
    EXPECT_EQ(eventsWhenBoxShown, (std::vector<std::string>{"lines DTR=0 RTS=0"}));
    EXPECT_FALSE(rig.serial.Keyed());
}

}  // namespace
}  // namespace quellmark
