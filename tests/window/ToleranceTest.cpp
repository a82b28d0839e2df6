/*
 * Checks one frequency tolerance and the offsets it concerns from the window's side. The first
 * test feeds a ping and a message row straight into the operating panel and reads the list cells
 * back. The second follows a value from the settings file through the spin box to the station and
 * the receiver it makes for recordings, then follows a change in the box back to the file.
 */
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "io/serial/SerialPtt.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/TForm1.h"
#include "station/window/ToleranceWiring.h"
#include "station/window/WindowViews.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/UnavailableDevices.h"
#include "tests/window/WindowStation.h"

namespace quellmark {
namespace {

// The lists give where the enhanced receiver heard each ping and message,
// in whole Hz; nothing for a receiver that makes no estimate.
TEST(FrequencyTolerance, TheListsShowHowFarOffEachPingAndMessageWasHeard) {
    TForm1 form;
    OperatingPanel& panel = AddOperatingPanel(form);
    Ping ping;
    ping.start = fakes::Utc(12, 0, 3.0);
    ping.text.Append("CQ G4XYZ");
    // The fraction tells rounding from truncation: -312.6 must show as -313, where cutting it off
    // would give -312.
    ping.offsetHz = -312.6;
    panel.AddPing(ping, {});
    // The same ping goes in again without an offset. The newest ping is listed first, so this one
    // is item 0 and the -313 moves to item 1.
    ping.offsetHz.reset();
    panel.AddPing(ping, {});
    QTreeWidget& pings = panel.PingList();
    ASSERT_EQ(pings.headerItem()->text(3), QStringLiteral("DF Hz"));
    EXPECT_EQ(pings.topLevelItem(1)->text(3), QStringLiteral("-313"));
    EXPECT_EQ(pings.topLevelItem(0)->text(3), QString());
    EXPECT_EQ(pings.topLevelItem(1)->text(6), QStringLiteral("CQ G4XYZ"));

    MessageRow row;
    row.start = fakes::Utc(12, 0, 0.0);
    row.line.fill('_');
    row.slots = 1;
    row.offsetHz = 88.4;
    panel.ShowMessageRow(row, true, false, {});
    QTreeWidget& messages = panel.MessageList();
    ASSERT_EQ(messages.headerItem()->text(4), QStringLiteral("DF Hz"));
    EXPECT_EQ(messages.topLevelItem(0)->text(4), QStringLiteral("88"));
    EXPECT_EQ(messages.topLevelItem(0)->text(5), QStringLiteral("________"));
}

// The tolerance starts from the settings file, reaches the station's
// receivers and every change is saved.
TEST(FrequencyTolerance, StartsFromTheSettingsAndSavesEveryChange) {
    testing::WindowStation<> window;
    const auto in = [&window](const char* name) { return window.In(name); };
    // The temporary stream closes at the end of this statement, so the line is on disk before Load
    // reads it.
    std::ofstream(in("quellmark.conf")) << "tolerance_hz=350\n";
    TForm1& form = window.form;
    Station& station = window.station;
    SettingsFile settings{in("quellmark.conf"), [](const std::string&) {}};
    settings.Load();
    OperatingPanel& panel = AddOperatingPanel(form);
    WireTolerance(panel, station, &settings);
    EXPECT_EQ(panel.Tolerance().value(), 350);
    EXPECT_EQ(station.FrequencyTolerance(), 350);
    // A recording opened from the window decodes with the same tolerance.
    station.SetReceiver(ReceiverChoice::Enhanced);
    const auto recording = station.RecordingReceiver();
    const auto* enhanced = dynamic_cast<const EnhancedReceiver*>(recording.get());
    // The cast gives null for any other kind of receiver, and the assertion ends the test before
    // the pointer is used.
    ASSERT_NE(enhanced, nullptr);
    EXPECT_EQ(enhanced->FrequencyTolerance(), 350);

    // 100 differs from 350, so the spin box signals the change within this call; station and file
    // are checked without running the event loop.
    panel.Tolerance().setValue(100);
    EXPECT_EQ(station.FrequencyTolerance(), 100);
    std::ifstream saved(in("quellmark.conf"));
    std::ostringstream text;
    text << saved.rdbuf();
    // The line break in the searched text keeps a value such as 1000 from matching.
    EXPECT_NE(text.str().find("tolerance_hz=100\n"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace quellmark
