/*
 * Drives PttPort through a real SerialPtt on top of a fake serial service that logs each open,
 * line change and close, so the tests can compare exact sequences of events. Message boxes and
 * fault reports are recorded too, which separates what the user is shown from the detailed reason.
 * Most tests open a port by name first, then key, release or close it, with failures switched on
 * in the fake where needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/PttPort.h"
#include "io/serial/SerialPtt.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeSerialLines.h"

namespace quellmark {
namespace {

// The order of the members matters: the line is built on the serial fake, and the port on the line
// and both recorders, so each must exist before the next and outlive it.
class Ptt : public ::testing::Test {
protected:
    fakes::FakeSerialLines serial;
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    SerialPtt line{serial};
    PttPort ptt{line, boxes, faults};
};

class PttGoodNames : public Ptt, public ::testing::WithParamInterface<const char*> {};

TEST_P(PttGoodNames, OpenWithBothLinesOff) {
    ptt.OpenPttPort(GetParam());
    EXPECT_TRUE(ptt.IsOpen());
    // Opening a serial port can raise DTR and RTS on many systems, which would key the rig, so
    // lowering both has to follow the open directly.
    EXPECT_EQ(serial.events, (std::vector<std::string>{std::string("open ") + GetParam(), "lines DTR=0 RTS=0"}));
    EXPECT_FALSE(serial.dtr);
    EXPECT_FALSE(serial.rts);
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Ports, PttGoodNames, ::testing::Values("COM1", "COM2", "COM3", "COM4"));

// Takes std::string, unlike the good names, because one name holds a NUL: as a C string its five
// characters would shrink to "COM1" and pass as a good name.
class PttBadNames : public Ptt, public ::testing::WithParamInterface<std::string> {};

TEST_P(PttBadNames, AreRefusedWithoutTouchingTheSerialService) {
    ptt.OpenPttPort(GetParam());
    EXPECT_FALSE(ptt.IsOpen());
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
    // Exactly four events: two from opening, one from keying and one from releasing, so no
    // reopening or repeated line change slips in.
    EXPECT_EQ(serial.events, (std::vector<std::string>{"open COM2", "lines DTR=0 RTS=0", "lines DTR=1 RTS=1",
                                                       "lines DTR=0 RTS=0"}));
}

// The fake logs the attempt even when it fails, so one entry is expected; key, release and close
// must add nothing to it.
TEST_F(Ptt, PortThatCannotBeOpenedKeysNothing) {
    serial.failOpen = true;
    ptt.OpenPttPort("COM3");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cannot open COM Port");
    EXPECT_FALSE(ptt.IsOpen());
    ptt.KeyPtt();
    ptt.ReleasePtt();
    ptt.ClosePttPort();
    EXPECT_EQ(serial.events, (std::vector<std::string>{"open COM3"}));
}

TEST_F(Ptt, ClosingAKeyedPortReleasesItFirst) {
    ptt.OpenPttPort("COM1");
    ptt.KeyPtt();
    ptt.ClosePttPort();
    EXPECT_FALSE(ptt.IsOpen());
    // Checked beside the last event, since "close" alone would not show that the lines were
    // dropped.
    EXPECT_FALSE(serial.dtr);
    EXPECT_FALSE(serial.open);
    EXPECT_EQ(serial.events.back(), "close");
    // A second close and a key on the closed port must leave the log as it was, with "close" still
    // last.
    ptt.ClosePttPort();
    ptt.KeyPtt();
    EXPECT_EQ(serial.events.back(), "close");
}

// Every line change is checked; a refusal is reported once, with the
// service's own words, and the caller learns of it.
TEST_F(Ptt, RefusedLineChangesAreReportedAndReturned) {
    ptt.OpenPttPort("COM1");
    ASSERT_TRUE(faults.reports.empty());
    serial.failLines = true;
    EXPECT_FALSE(ptt.KeyPtt());
    EXPECT_FALSE(ptt.ReleasePtt());
    EXPECT_EQ(faults.reports, (std::vector<std::string>{fakes::FakeSerialLines::kLinesError,
                                                        fakes::FakeSerialLines::kLinesError}));
    EXPECT_STREQ(ptt.LastError(), fakes::FakeSerialLines::kLinesError);
    serial.failLines = false;
    EXPECT_TRUE(ptt.KeyPtt());
    EXPECT_TRUE(ptt.ReleasePtt());
    // Still the two reports from the refused calls: line changes that succeed add none.
    EXPECT_EQ(faults.reports.size(), 2u);
}

// A port whose lines stay in an unknown state could hold the rig keyed, so the failed lowering
// undoes the open. The user sees the general warning, and the service's own words go to the fault
// report.
TEST_F(Ptt, APortWhoseLinesCannotBeLoweredIsRefusedAndClosed) {
    serial.failLines = true;
    ptt.OpenPttPort("COM2");
    EXPECT_FALSE(ptt.IsOpen());
    EXPECT_EQ(serial.events, (std::vector<std::string>{"open COM2", "lines DTR=0 RTS=0", "close"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cannot open COM Port");
    EXPECT_EQ(faults.reports, (std::vector<std::string>{fakes::FakeSerialLines::kLinesError}));
}

TEST_F(Ptt, RefusedNamesAreNamedInTheReport) {
    ptt.OpenPttPort("COM7");
    ASSERT_EQ(faults.reports.size(), 1u);
    EXPECT_EQ(faults.reports[0], "PTT port \"COM7\" is not one of COM1 to COM4 (NONE for no keying); no port was opened");
}

}  // namespace
}  // namespace quellmark
