/*
 * Feeds the operating panel input levels and pings and reads back what the level meter and the
 * ping list show. The meter holds its clip mark for a number of blocks, not a measured time, so
 * the test can check the exact block where it goes out. Both views give the peak in dBFS to one
 * decimal.
 */
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "station/window/LevelMeter.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/TForm1.h"
#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

TEST(LevelMeter, ShowsThePeakAndHoldsTheClipMarkForAboutTwoSeconds) {
    TForm1 form;
    OperatingPanel& panel = AddOperatingPanel(form);
    LevelMeter& meter = panel.InputMeter();
    EXPECT_EQ(meter.Figure(), QStringLiteral("silent"));
    panel.ShowInputLevel({-23.44, -27.0, false});
    EXPECT_EQ(meter.Figure(), QStringLiteral("-23.4 dBFS"));
    EXPECT_FALSE(meter.ClipMarkLit());
    panel.ShowInputLevel({0.0, -3.0, true});
    EXPECT_TRUE(meter.ClipMarkLit());
    // Runs kClipHoldBlocks - 1 quiet blocks, through which the mark has to stay lit; the next one
    // puts it out.
    for (int block = 1; block < LevelMeter::kClipHoldBlocks; ++block) panel.ShowInputLevel({-20, -23, false});
    EXPECT_TRUE(meter.ClipMarkLit());
    panel.ShowInputLevel({-20, -23, false});
    EXPECT_FALSE(meter.ClipMarkLit());
    EXPECT_EQ(meter.Figure(), QStringLiteral("-20.0 dBFS"));
}

TEST(LevelMeter, APingsRowGivesItsInputPeakAndAnswersWithItsText) {
    TForm1 form;
    OperatingPanel& panel = AddOperatingPanel(form);
    Ping ping;
    ping.start = fakes::Utc(12, 0, 3.0);
    ping.duration = std::chrono::milliseconds(372);
    ping.peakDb = 12.5;
    ping.text.Append("CQ G4XYZ");
    ping.inputPeakDbfs = -8.24;
    panel.AddPing(ping, {});
    ping.inputPeakDbfs = 0.0;
    ping.inputClipped = true;
    panel.AddPing(ping, {});
    QTreeWidget& list = panel.PingList();
    ASSERT_EQ(list.headerItem()->text(5), QStringLiteral("Input dBFS"));
    // The newest ping is on top, so item 0 is the clipped one added second.
    EXPECT_EQ(list.topLevelItem(0)->text(5), QStringLiteral("0.0 CLIP"));
    EXPECT_EQ(list.topLevelItem(1)->text(5), QStringLiteral("-8.2"));
    EXPECT_EQ(list.topLevelItem(1)->text(6), QStringLiteral("CQ G4XYZ"));
    QString heard;
    QObject::connect(&panel, &OperatingPanel::HeardDoubleClicked, &panel,
                     [&heard](const OperatingPanel::Heard& row) { heard = row.text; });
    // The signal names column 0, yet the answer has to be the row's text from column 6.
    Q_EMIT list.itemDoubleClicked(list.topLevelItem(1), 0);
    EXPECT_EQ(heard, QStringLiteral("CQ G4XYZ"));
}

}  // namespace
}  // namespace quellmark
