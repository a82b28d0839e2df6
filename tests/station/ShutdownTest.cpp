/*
 * Runs a whole station over fake devices and checks that keying follows the audio devices and that
 * each way out leaves the transmitter released. Tests press the same buttons an operator would,
 * then compare the serial events, device counters and timer states the fakes recorded. Because the
 * fakes outlive the station, they can still be read after it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

TEST(Keying, KeyedAfterPlaybackOpensAndReleasedAfterCaptureReopens) {
    std::vector<std::string> timeline;  // outlives the rig, whose station closes the port at the end
    StationRig rig;
    rig.serial.onEvent = [&](const std::string& event) {
        timeline.push_back(event + (rig.output.isOpen ? " playback" : "") + (rig.input.isOpen ? " capture" : ""));
    };
    rig.StartWithConfig("G4XYZ COM1");
    rig->Button1Click();
    rig->Button1Click();
    // The first two events carry no suffix because the port is opened and released before any
    // audio device is open. Keying with only playback open and releasing with only capture open
    // shows that the two devices are never open together at a line change.
    EXPECT_EQ(timeline, (std::vector<std::string>{"open COM1", "lines DTR=0 RTS=0", "lines DTR=1 RTS=1 playback",
                                                  "lines DTR=0 RTS=0 capture"}));
}

TEST(Keying, WithPortNoneNoSerialLineIsTouched) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig->Button1Click();
    rig->Button1Click();
    rig->Shutdown();
    EXPECT_TRUE(rig.serial.events.empty());
}

TEST(Shutdown, InTransmitModeReleasesThePttAndClosesPlayback) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM1");
    rig->Button1Click();
    rig.output.FinishNext();
    rig.Tick();
    ASSERT_TRUE(rig.serial.Keyed());

    rig->Shutdown();
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_FALSE(rig.serial.dtr);
    EXPECT_FALSE(rig.serial.rts);
    EXPECT_FALSE(rig->Transmitting());
    EXPECT_FALSE(rig->Playback().IsOpen());
    EXPECT_EQ(rig.output.closes, 1);
    EXPECT_EQ(rig.input.opens, 1) << "capture is not reopened on the way out";
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer1));
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer2));
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer3));

    // Every way out calls it again; nothing more happens, and late ticks find no work.
    const auto events = rig.serial.events;
    const auto writes = rig.output.writeLog;
    rig->Shutdown();
    rig->Exit1Click();
    rig->Timer1Timer();
    rig->Timer2Timer();
    rig->Timer3Timer();
    EXPECT_EQ(rig.serial.events, events);
    EXPECT_EQ(rig.output.writeLog, writes);
    EXPECT_EQ(rig.output.closes, 1);
}

TEST(Shutdown, InReceiveModeClosesCapture) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM2");
    rig.input.CompleteWith(3);
    rig->Shutdown();
    EXPECT_FALSE(rig->Capture().IsOpen());
    EXPECT_EQ(rig.input.closes, 1);
    EXPECT_FALSE(rig.serial.Keyed());
    // No tick ran between the completed buffer and the shutdown, so the buffer had not reached the
    // ring; a late tick must not move it there once capture is closed.
    const auto ringBefore = rig->Ring().writeCounter;
    rig->Timer3Timer();
    EXPECT_EQ(rig->Ring().writeCounter, ringBefore);
}

TEST(Shutdown, DestroyingATransmittingStationLeavesNothingKeyed) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM1");
    rig->Button1Click();
    ASSERT_TRUE(rig.serial.Keyed());
    // Only the station is destroyed here, without a call to Shutdown, so its destructor has to
    // release the lines and close playback.
    rig.station.reset();
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_FALSE(rig.output.isOpen);
}

}  // namespace
}  // namespace quellmark
