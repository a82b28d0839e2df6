/*
 * Drives the contact panel through its widgets and checks what reaches the window's memos, the
 * contact session, the settings, the ADIF log and the station log. The fixture builds these in a
 * temporary folder, with a fake clock standing at 12:00:07. A call travels both ways between the
 * panel and Memo6, and choosing a message writes its text into Memo4. Results are read back from
 * the widgets or from the files on disk. The order in SetUp matters, since the contact wiring
 * takes the station, loop and operating panel already made.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/serial/SerialPtt.h"
#include "station/OperatingLoop.h"
#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/operating/AdifLog.h"
#include "station/operating/StationLog.h"
#include "station/window/ContactLogDialog.h"
#include "station/window/ContactPanel.h"
#include "station/window/ContactWiring.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/UdpSettingsDialog.h"
#include "station/window/WindowViews.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/UnavailableDevices.h"
#include "tests/window/ModalBoxWatcher.h"
#include "tests/window/WindowStation.h"

namespace quellmark {
namespace {

// Returns an empty string when the file cannot be opened, so a check that some text is absent also
// passes while the file does not exist.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window with its operating and contact panels wired to a real station
// (G4XYZ) whose devices cannot be opened, as the program puts them together.
class ContactPanelTest : public ::testing::Test, protected testing::WindowStation<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        // The temporary stream is closed at the semicolon, so the line is on disk before the
        // station is wired.
        std::ofstream(In("QUORTONE.INI")) << "G4XYZ NONE";
        WireStation(form, station, [this] { station.Button1Click(); });
        operating = &AddOperatingPanel(form);
        loop = std::make_unique<OperatingLoop>(station, views, *operating, clock, log, In("recordings"), OperatingChoices{});
        WireOperating(form, *operating, *loop, settings, In("recordings"), [](const std::string&) {});
        contact = std::make_unique<ContactSession>("G4XYZ", ContactChoices{});
        loop->AttachContact(contact.get());
        panel = &AddContactPanel(form);
        WireContact({form, *panel, *operating, *contact, *loop, station, settings, adif, log, clock,
                     [](const std::string&) {}});
        form.show();
        // Waits in a running event loop, because the callsign from the INI file may not be there
        // as soon as the wiring returns. A failed ASSERT here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitFor([this] { return station.Config().Callsign() == "G4XYZ"; }));
    }

    std::string Memo(TextView view) { return form.Memo(view).toPlainText().toStdString(); }

    ModalBoxWatcher watcher;
    fakes::FakeClock clock{fakes::Utc(12, 0, 7.0)};
    StationLog log{In("quellmark.log"), [](const std::string&) {}};
    SettingsFile settings{In("quellmark.conf"), [](const std::string&) {}};
    AdifLog adif{In("quellmark_log.adi"), "0.1.0"};
    OperatingPanel* operating = nullptr;
    std::unique_ptr<OperatingLoop> loop;
    std::unique_ptr<ContactSession> contact;
    ContactPanel* panel = nullptr;
};

// Checks the link in both directions: typing into the panel has to change Memo6, and setting Memo6
// has to change the panel, with the session following both times. Lower-case typing arrives in
// capitals.
TEST_F(ContactPanelTest, TheDxCallAndTheOtherStationFieldAreOneAndTheMessagesFollowIt) {
    QTest::keyClicks(&panel->DxCall(), "pa3abc");
    EXPECT_EQ(Memo(TextView::Memo6), "PA3ABC");
    EXPECT_EQ(contact->DxCall(), "PA3ABC");
    form.Memo(TextView::Memo6).setPlainText(QStringLiteral("DL1ABC"));
    EXPECT_EQ(panel->DxCall().text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(contact->DxCall(), "DL1ABC");

    panel->Message(2).click();
    EXPECT_EQ(Memo(TextView::Memo4), "DL1ABC G4XYZ 26 26");
    EXPECT_EQ(contact->Chosen(), 2);
    // Compares just the first four characters, so the frame count is fixed at 3 while the rest of
    // the label may vary.
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("Tx2Cost"))->text().left(4), QStringLiteral("3 fr"));
    EXPECT_NE(operating->Notice().text().indexOf(QStringLiteral("next transmission")), -1);
    // The report and the own grid are kept in the settings.
    QTest::keyClicks(&panel->MyGrid(), "io91");
    EXPECT_NE(ReadFile(In("quellmark.conf")).find("my_grid=IO91"), std::string::npos);
}

// Message 1 needs a call that has not been entered, so the click has to leave Memo4 empty and give
// the reason in the notice. Message 6 then shows that the same state does not block a CQ.
TEST_F(ContactPanelTest, AMessageNeedingTheCallIsRefusedWithoutOne) {
    panel->Message(1).click();
    EXPECT_EQ(Memo(TextView::Memo4), "");
    EXPECT_NE(operating->Notice().text().indexOf(QStringLiteral("needs the other station's call")), -1);
    panel->Message(6).click();  // CQ needs none
    EXPECT_EQ(Memo(TextView::Memo4), "CQ G4XYZ");
}

TEST_F(ContactPanelTest, ADoubleClickOnAHeardCqAnswersIt) {
    MessageRow row;
    row.start = fakes::Utc(12, 0, 0.0);  // a 1st period of 30 s: the answer goes in the 2nd
    // The line has a fixed width, so it is blanked first and the text copied over its start. The
    // 14 characters reach into the second slot of 8, hence two slots.
    row.line.fill(' ');
    const std::string text = "CQ PA3ABC JO22";
    std::copy(text.begin(), text.end(), row.line.begin());
    row.slots = 2;
    row.frames = 4;
    row.pings = 1;
    row.strongestDb = 10.0;
    row.longestPingSeconds = 0.56;
    operating->ShowMessageRow(row, true, false, {});
    QTreeWidget& list = operating->MessageList();
    QTreeWidgetItem* item = list.topLevelItem(0);
    ASSERT_NE(item, nullptr);
    // Emits the signal itself in place of a mouse event, so the test does not depend on where the
    // row is drawn.
    Q_EMIT list.itemDoubleClicked(item, 4);
    EXPECT_EQ(panel->DxCall().text(), QStringLiteral("PA3ABC"));
    EXPECT_EQ(panel->DxGrid().text(), QStringLiteral("JO22"));
    EXPECT_EQ(panel->ReportSent().text(), QStringLiteral("28"));  // 0.56 s at +10 dB
    EXPECT_TRUE(operating->TxSecond().isChecked());
    EXPECT_EQ(Memo(TextView::Memo4), "PA3ABC G4XYZ");  // Tx1: the calls
    EXPECT_EQ(Memo(TextView::Memo6), "PA3ABC");
}

TEST_F(ContactPanelTest, LogContactAppendsTheRecordOrKeepsTheDialogWithTheReason) {
    form.Memo(TextView::Memo6).setPlainText(QStringLiteral("PA3ABC"));
    // The log's name taken by a folder: the dialog says why and stays open.
    std::filesystem::create_directory(In("quellmark_log.adi"));
    panel->LogContact().click();
    // The click returns with the dialog still open, so it can be found as a child of the form and
    // accepted from here.
    auto* dialog = form.findChild<ContactLogDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Contact().call, "PA3ABC");
    EXPECT_EQ(dialog->Contact().myCall, "G4XYZ");
    dialog->accept();
    ASSERT_FALSE(watcher.Shown().empty());
    EXPECT_NE(watcher.Shown().back().text.indexOf(QStringLiteral("Cannot log the contact")), -1);
    EXPECT_TRUE(dialog->isVisible());
    // With the folder gone the name is free, and accepting the same dialog again writes the record
    // without the contact being entered anew.
    std::filesystem::remove(In("quellmark_log.adi"));
    dialog->accept();
    const std::string adi = ReadFile(In("quellmark_log.adi"));
    // The number in an ADIF tag is the length of its value, 6 for PA3ABC and 2 for MS.
    EXPECT_NE(adi.find("<CALL:6>PA3ABC "), std::string::npos) << adi;
    EXPECT_NE(adi.find("<PROP_MODE:2>MS "), std::string::npos);
    EXPECT_NE(ReadFile(In("quellmark.log")).find(" CONTACT call=\"PA3ABC\""), std::string::npos);
}

// New rows go in at the top and move the others down: the PA3ABC row is item 1 after two rows and
// item 2 after the third. The panel has to remember the highlight, as the third row arrives after
// it was set.
TEST_F(ContactPanelTest, ALoggersHighlightColoursTheRowsHoldingTheCallNowAndLater) {
    const auto show = [this](const std::string& text, double second) {
        MessageRow row;
        row.start = fakes::Utc(12, 0, second);
        row.line.fill(' ');
        std::copy(text.begin(), text.end(), row.line.begin());
        row.slots = static_cast<int>((text.size() + 7) / 8);
        row.frames = 1;
        operating->ShowMessageRow(row, true, false, {});
    };
    show("CQ PA3ABC JO22", 0);
    show("CQ DL1ABC JO62", 30);
    QTreeWidget& list = operating->MessageList();
    operating->HighlightCallsign(QStringLiteral("pa3abc"), Qt::red, Qt::white, false);
    EXPECT_EQ(list.topLevelItem(1)->background(0).color(), QColor(Qt::red));  // the PA3ABC row
    EXPECT_EQ(list.topLevelItem(1)->foreground(4).color(), QColor(Qt::white));
    EXPECT_EQ(list.topLevelItem(0)->background(0).style(), Qt::NoBrush);       // DL1ABC's
    show("G4XYZ PA3ABC", 60);  // a later row holding it
    EXPECT_EQ(list.topLevelItem(0)->background(0).color(), QColor(Qt::red));
    // Invalid colours take the highlight away. The call was set in lower case, so it has to be
    // matched without regard to case.
    operating->HighlightCallsign(QStringLiteral("PA3ABC"), QColor(), QColor(), false);  // taken back
    EXPECT_EQ(list.topLevelItem(0)->background(0).style(), Qt::NoBrush);
    EXPECT_EQ(list.topLevelItem(2)->background(0).style(), Qt::NoBrush);
}

TEST_F(ContactPanelTest, TheLoggersAddressIsKeptOrRefusedWithTheReason) {
    UdpSettingsDialog refused(settings, &form);
    refused.Enabled().setChecked(true);
    refused.Host().setText(QString());
    refused.accept();
    ASSERT_FALSE(watcher.Shown().empty());
    EXPECT_NE(watcher.Shown().back().text.indexOf(QStringLiteral("Not an address")), -1);
    // The refused dialog must not have written part of its values; a settings file that was never
    // created passes as well.
    EXPECT_EQ(ReadFile(In("quellmark.conf")).find("udp="), std::string::npos);

    UdpSettingsDialog dialog(settings, &form);
    dialog.Enabled().setChecked(true);
    dialog.Host().setText(QStringLiteral("239.255.0.1"));
    dialog.Port().setValue(2238);
    dialog.Ttl().setValue(2);
    dialog.accept();
    const std::string conf = ReadFile(In("quellmark.conf"));
    // The line end is part of each search, so that a longer value, such as 22380 for the port,
    // would not match.
    for (const char* line : {"udp=on\n", "udp_host=239.255.0.1\n", "udp_port=2238\n", "udp_multicast_ttl=2\n"}) {
        EXPECT_NE(conf.find(line), std::string::npos) << line << " in " << conf;
    }
}

}  // namespace
}  // namespace quellmark
