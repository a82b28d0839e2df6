#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/PttPort.h"
#include "tests/station/fakes/FakeSerialLines.h"
#include "tests/station/fakes/FakeStationServices.h"

namespace quellmark {
namespace {

class Ptt : public ::testing::Test {
protected:
    fakes::FakeSerialLines serial;
    fakes::RecordingMessageBoxes boxes;
    PttPort ptt{serial, boxes};
};

class PttGoodNames : public Ptt, public ::testing::WithParamInterface<const char*> {};

TEST_P(PttGoodNames, OpenWithBothLinesOff) {
    ptt.OpenPttPort(GetParam());
    EXPECT_TRUE(ptt.PttPortOpen);
    EXPECT_EQ(serial.events, (std::vector<std::string>{std::string("open ") + GetParam(), "lines DTR=0 RTS=0"}));
    EXPECT_FALSE(serial.dtr);
    EXPECT_FALSE(serial.rts);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Ports, PttGoodNames, ::testing::Values("COM1", "COM2", "COM3", "COM4"));

class PttBadNames : public Ptt, public ::testing::WithParamInterface<std::string> {};

TEST_P(PttBadNames, AreRefusedWithoutTouchingTheSerialService) {
    ptt.OpenPttPort(GetParam());
    EXPECT_FALSE(ptt.PttPortOpen);
    EXPECT_TRUE(serial.events.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "warning");
    EXPECT_EQ(boxes.shown[0].text, "Cannot open COM Port");
    EXPECT_EQ(boxes.shown[0].caption, "Korvane Drimble Program");
}

INSTANTIATE_TEST_SUITE_P(Ports, PttBadNames,
                         ::testing::Values("", "NONE", "COM0", "COM5", "COM9", "com1", "COM", "/dev", "../x",
                                           std::string("COM1\0", 5), "COM1 "));

TEST_F(Ptt, KeyedInTransmitAndReleasedAfterWithOnlyLineChanges) {
    ptt.OpenPttPort("COM2");
    ptt.KeyPtt();
    EXPECT_TRUE(serial.Keyed());
    ptt.ReleasePtt();
    EXPECT_FALSE(serial.dtr);
    EXPECT_FALSE(serial.rts);
    EXPECT_EQ(serial.events, (std::vector<std::string>{"open COM2", "lines DTR=0 RTS=0", "lines DTR=1 RTS=1",
                                                       "lines DTR=0 RTS=0"}));
}

TEST_F(Ptt, PortThatCannotBeOpenedKeysNothing) {
    serial.failOpen = true;
    ptt.OpenPttPort("COM3");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cannot open COM Port");
    EXPECT_FALSE(ptt.PttPortOpen);
    ptt.KeyPtt();
    ptt.ReleasePtt();
    ptt.ClosePttPort();
    EXPECT_EQ(serial.events, (std::vector<std::string>{"open COM3"}));
}

TEST_F(Ptt, ClosingAKeyedPortReleasesItFirst) {
    ptt.OpenPttPort("COM1");
    ptt.KeyPtt();
    ptt.ClosePttPort();
    EXPECT_FALSE(ptt.PttPortOpen);
    EXPECT_FALSE(serial.dtr);
    EXPECT_FALSE(serial.open);
    EXPECT_EQ(serial.events.back(), "close");
    ptt.ClosePttPort();
    ptt.KeyPtt();
    EXPECT_EQ(serial.events.back(), "close");
}

}  // namespace
}  // namespace quellmark
