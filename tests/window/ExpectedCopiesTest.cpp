#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>

#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/TForm1.h"
#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

// The lists tell copies of the expected messages from frames read on their
// own: a ping's frames say how many were copies, a message row whose slots
// rest on copies only is in italics and says how many.
TEST(ExpectedCopies, TheListsMarkWhatRestsOnCopiesOnly) {
    TForm1 form;
    OperatingPanel& panel = AddOperatingPanel(form);
    Ping ping;
    ping.start = fakes::Utc(12, 0, 3.0);
    ping.frameCount = 3;
    ping.expectedFrames = 2;
    panel.AddPing(ping, {});
    ping.expectedFrames = 0;
    panel.AddPing(ping, {});
    QTreeWidget& pings = panel.PingList();
    ASSERT_EQ(pings.headerItem()->text(4), QStringLiteral("Frames"));
    EXPECT_TRUE(pings.topLevelItem(1)->text(4).contains(QStringLiteral("(2 expected)")))
        << pings.topLevelItem(1)->text(4).toStdString();
    EXPECT_FALSE(pings.topLevelItem(0)->text(4).contains(QStringLiteral("expected")));

    const auto rowOf = [](bool firstSlotCopiedOnly) {
        MessageRow row;
        row.start = fakes::Utc(12, 0, 0.0);
        row.line.fill('_');
        std::memcpy(row.line.data(), "PA3ABC G4XYZ 26 ", 16);
        row.slots = 2;
        row.expectedOnly[0] = firstSlotCopiedOnly;
        return row;
    };
    QTreeWidget& messages = panel.MessageList();
    panel.ShowMessageRow(rowOf(true), true, false, {});
    const QTreeWidgetItem& copied = *messages.topLevelItem(0);
    EXPECT_TRUE(copied.font(5).italic());
    EXPECT_TRUE(copied.toolTip(5).startsWith(QStringLiteral("1 of its slots"))) << copied.toolTip(5).toStdString();
    panel.ShowMessageRow(rowOf(false), true, false, {});
    const QTreeWidgetItem& read = *messages.topLevelItem(0);
    EXPECT_FALSE(read.font(5).italic());
    EXPECT_FALSE(read.toolTip(5).contains(QStringLiteral("expected")));
}

}  // namespace
}  // namespace quellmark
