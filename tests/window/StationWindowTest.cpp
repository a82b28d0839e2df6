/*
 * Drives the real window and station together and judges them by widget state and by the message
 * boxes they open. The fixture wires the form to the station, then ShowAndStart shows the window,
 * and its first activation runs the start-up sequence. A watcher presses OK on the modal boxes
 * meanwhile and keeps what they showed, which HasBox and CountBoxes search by opening words.
 * Whatever the start-up has to find, such as a settings file or a device notice, must be in place
 * before ShowAndStart.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "cli/Version.h"
#include "io/serial/SerialPtt.h"
#include "station/Station.h"
#include "station/window/DeviceFallbackNotice.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"
#include "tests/support/UnavailableDevices.h"
#include "tests/window/ModalBoxWatcher.h"
#include "tests/window/PageViewer.h"
#include "tests/window/WindowStation.h"

namespace quellmark {
namespace {

// The window wired to a real station whose devices cannot be opened, in a
// working directory of its own, as the program puts them together.
class StationWindowTest : public ::testing::Test, protected testing::WindowStation<> {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // folder of its own.
    void SetUp() override { ASSERT_TRUE(workDir.isValid()); }

    void ShowAndStart() {
        form.show();
        // The start-up sequence runs on the first activation and reports what
        // is missing; opening capture is its last step.
        ASSERT_TRUE(QTest::qWaitFor([this] { return HasBox("Cannot Open Audio Input Device"); }));
        // An open box takes the activation from the form. The form must have it back before a test
        // types keys or asks which widget has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    bool HasBox(const char* start) const {
        for (const ShownBox& box : watcher.Shown())
            if (box.text.startsWith(QString::fromLatin1(start))) return true;
        return false;
    }

    // Each comparison adds 0 or 1. Start-up needs a count, since HasBox could not tell one run of
    // the sequence from two.
    int CountBoxes(const char* start) const {
        int count = 0;
        for (const ShownBox& box : watcher.Shown())
            count += box.text.startsWith(QString::fromLatin1(start));
        return count;
    }

    QPlainTextEdit& Memo(TextView view) { return form.Memo(view); }

    // Its timer runs from construction on, before the window can open any box. A modal box runs an
    // event loop of its own in which the timer still fires; without the watcher the first box
    // would wait for an operator and the test would hang.
    ModalBoxWatcher watcher;
    // A member initialised for its side effect: the station is wired once the base class has built
    // form and station and the watcher exists, and before SetUp and the test body run. Members are
    // initialised in the order of declaration, so this one has to stay below watcher.
    bool wired = [this] {
        WireStation(form, station, [this] { station.Button1Click(); });
        return true;
    }();
};

TEST_F(StationWindowTest, StartUpRunsOnceOnFirstActivation) {
    ShowAndStart();
    EXPECT_EQ(CountBoxes("No Configuration File !"), 1);
    const ShownBox& first = watcher.Shown().front();
    EXPECT_EQ(first.title, QStringLiteral("Korvane CW Program"));
    EXPECT_EQ(first.icon, QMessageBox::Warning);
    EXPECT_TRUE(HasBox("Cannot Open Audio Input Device"));
    EXPECT_EQ(form.Button1().text(), QStringLiteral("Tx ON"));
    EXPECT_TRUE(form.Button1().isEnabled());
    EXPECT_FALSE(form.Button11().isEnabled());
    EXPECT_TRUE(form.SetUp1().isEnabled());
    EXPECT_FALSE(form.Timer(TimerId::Timer2).isActive());
    EXPECT_EQ(QApplication::focusWidget(), &Memo(TextView::Memo4));

    // Another window takes the activation and the form gets it back, which is a second activation.
    // The number of boxes must not grow, or the start-up sequence has run again.
    const std::size_t boxesSoFar = watcher.Shown().size();
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(watcher.Shown().size(), boxesSoFar);
}

TEST_F(StationWindowTest, TransmitBufferTakesUpperCaseAndNoLineBreak) {
    ShowAndStart();
    QTest::keyClicks(&Memo(TextView::Memo4), QStringLiteral("abc"));
    // The field drops the key altogether: a line break let through would appear as a newline in
    // toPlainText() and add to the length below.
    QTest::keyClick(&Memo(TextView::Memo4), Qt::Key_Return);
    EXPECT_EQ(Memo(TextView::Memo4).toPlainText(), QStringLiteral("ABC"));
    EXPECT_EQ(views.TextLength(TextView::Memo4), 3u);
}

TEST_F(StationWindowTest, CallsignAndOtherStationFieldsTypeUpperCase) {
    ShowAndStart();
    form.SetUp1().trigger();
    ASSERT_FALSE(form.Panel1().isHidden());
    EXPECT_EQ(QApplication::focusWidget(), &Memo(TextView::Memo3));
    const struct {
        TextView view;
        const char* typed;
        const char* shown;
    } cases[] = {{TextView::Memo3, "g4xyz/p", "G4XYZ/P"}, {TextView::Memo6, "dl1abc", "DL1ABC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first so that the comparison sees the typed characters alone, not what start-up
        // or Set Up put there.
        Memo(c.view).clear();
        QTest::keyClicks(&Memo(c.view), QString::fromLatin1(c.typed));
        EXPECT_EQ(Memo(c.view).toPlainText(), QString::fromLatin1(c.shown));
    }
    // Enter is no concern of these two filters: it types a line break.
    QTest::keyClick(&Memo(TextView::Memo6), Qt::Key_Return);
    // The view gives a line break as two characters, \r\n, where toPlainText() would give a single
    // newline.
    EXPECT_EQ(views.Text(TextView::Memo6), "DL1ABC\r\n");
}

TEST_F(StationWindowTest, SetUpIsGreyedInTransmitMode) {
    ShowAndStart();
    form.Button1().click();
    // The caption names what the next click does, so "Tx OFF" is shown while transmit mode is on.
    // Timer2 runs in that mode and stops when it ends.
    EXPECT_EQ(form.Button1().text(), QStringLiteral("Tx OFF"));
    EXPECT_FALSE(form.SetUp1().isEnabled());
    EXPECT_TRUE(form.Timer(TimerId::Timer2).isActive());
    form.Button1().click();
    EXPECT_EQ(form.Button1().text(), QStringLiteral("Tx ON"));
    EXPECT_TRUE(form.SetUp1().isEnabled());
    EXPECT_FALSE(form.Timer(TimerId::Timer2).isActive());
}

TEST_F(StationWindowTest, DoubleClickClearsOtherStation) {
    ShowAndStart();
    Memo(TextView::Memo6).setPlainText(QStringLiteral("DL1ABC"));
    // Sent to the viewport because that is the widget on which QPlainTextEdit receives its mouse
    // events.
    QTest::mouseDClick(Memo(TextView::Memo6).viewport(), Qt::LeftButton);
    EXPECT_TRUE(Memo(TextView::Memo6).toPlainText().isEmpty());
}

TEST_F(StationWindowTest, ClearButtonsEmptyTheirViews) {
    ShowAndStart();
    // Button and view numbers do not run in step: Button3 clears Memo4 and Button4 clears Memo1.
    const struct {
        QPushButton* button;
        TextView view;
    } cases[] = {{&form.Button2(), TextView::Memo2},
                 {&form.Button3(), TextView::Memo4},
                 {&form.Button4(), TextView::Memo1},
                 {&form.Button5(), TextView::Memo5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        views.InsertText(c.view, "SOME TEXT");
        c.button->click();
        EXPECT_EQ(views.TextLength(c.view), 0u);
    }
}

TEST_F(StationWindowTest, TheTitleNamesTheCallsignAndTheStationFolder) {
    // Written before start-up, which takes the callsign from the first word of this file in the
    // working directory. Until then the title is the bare kTitle.
    QFile ini(workDir.filePath(QStringLiteral("QUORTONE.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("G4XYZ NONE");
    ini.close();
    const QString folder = QDir(workDir.path()).dirName();
    EXPECT_EQ(form.windowTitle(), TForm1::kTitle);
    ShowAndStart();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvane Quellmark Expt BETA 6 - G4XYZ - ") + folder);
    // A new callsign from Set Up follows; a device trouble comes after.
    form.SetUp1().trigger();
    Memo(TextView::Memo3).clear();
    QTest::keyClicks(&Memo(TextView::Memo3), "PA3ABC");
    form.BitBtn1().click();
    // Checked before the title, so that a callsign Set Up failed to store is told apart from a
    // title that failed to follow.
    ASSERT_EQ(station.Config().Callsign(), "PA3ABC");
    views.ShowDeviceState("audio input lost, reopening it");
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Korvane Quellmark Expt BETA 6 - PA3ABC - %1 - audio input lost, reopening it").arg(folder));
    // An empty state removes the last part of the title together with its separator.
    views.ShowDeviceState("");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvane Quellmark Expt BETA 6 - PA3ABC - ") + folder);
}

// A saved sound device missing at start-up: the title says so for the run,
// and a box the operator closes follows the start-up's own boxes.
TEST_F(StationWindowTest, AMissingSavedSoundDeviceIsSaidInTheWindow) {
    // Called before the window is shown. The title changes at once, while the box waits until
    // start-up is through. The notice begins with a capital, so the box is looked for as "The
    // sound device" although the text passed in begins with "the".
    ShowDeviceFallbacks(form, {"the sound device saved in quellmark.conf is not there now, no input named \"USB Audio\"; "
                               "using the system's default input for this run (choose another in Radio...)"});
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" - saved sound device missing, default in use")));
    ShowAndStart();
    // ShowAndStart returns once the last start-up box has been seen, and this box comes after
    // that, so it needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([this] { return HasBox("The sound device saved in quellmark.conf is not there now"); }));
    // The newest record being this notice is what proves the order: no start-up box came after it.
    const ShownBox& box = watcher.Shown().back();
    EXPECT_EQ(box.title, QStringLiteral("Sound device missing"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.text.contains(QStringLiteral("\"USB Audio\"")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("before transmitting")));
    // After the start-up's own boxes ("Cannot Open Audio Input Device" is its last).
    EXPECT_TRUE(HasBox("Cannot Open Audio Input Device"));
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" - saved sound device missing, default in use")));
}

TEST_F(StationWindowTest, NoMissingDeviceNoNotice) {
    ShowDeviceFallbacks(form, {});
    ShowAndStart();
    // A notice would come only after start-up. Running the event loop for 50 ms gives it time to
    // open and the watcher, which polls every 5 ms, time to record it; counting at once would
    // prove nothing.
    QTest::qWait(50);
    EXPECT_EQ(CountBoxes("The sound device"), 0);
    EXPECT_FALSE(form.windowTitle().contains(QStringLiteral("missing")));
}

TEST_F(StationWindowTest, AboutShowsFourLinesWithoutIcon) {
    ShowAndStart();
    form.About1().trigger();
    // No wait is needed: trigger() returns only after the modal box has closed, and the watcher
    // records a box before it presses OK.
    ASSERT_TRUE(HasBox("Quellmark....A High Speed MFSKCW TX/RX Program\n"
                       "for Meteor Scatter Experimentation,\n"));
    const ShownBox& about = watcher.Shown().back();
    EXPECT_EQ(about.title, QStringLiteral("Information"));
    EXPECT_EQ(about.icon, QMessageBox::NoIcon);
    // Three line breaks separate the four lines.
    EXPECT_EQ(about.text.count(QLatin1Char('\n')), 3);
    // The version that --version prints ends the last line.
    EXPECT_TRUE(about.text.endsWith(QStringLiteral(", version ") + QString::fromStdString(VersionNumber())));
    EXPECT_FALSE(about.hasParent);
}

TEST_F(StationWindowTest, HelpOpensThePageOnlyWhenItIsThere) {
    ShowAndStart();
    // Takes over file URLs for as long as it lives, so the help page is recorded here and no
    // browser starts. The page does not exist yet at the first trigger, and nothing may be opened.
    PageViewer viewer;
    form.Help1().trigger();
    EXPECT_TRUE(viewer.opened.isEmpty());

    const QString page = workDir.filePath(QStringLiteral("quellmark5.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    form.Help1().trigger();
    ASSERT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(viewer.opened[0].toLocalFile(), QFileInfo(page).absoluteFilePath());
}

// However the window closes, the station is shut down first: the transmitter
// is released and no tick runs any more.
TEST_F(StationWindowTest, ClosingTheWindowShutsTheStationDown) {
    ShowAndStart();
    form.Button1().click();
    // Without this check the later one could pass for a station that had never been transmitting.
    ASSERT_TRUE(station.Transmitting());
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(station.Transmitting());
    for (TimerId id : {TimerId::Timer1, TimerId::Timer2, TimerId::Timer3})
        EXPECT_FALSE(form.Timer(id).isActive());
}

TEST_F(StationWindowTest, ExitShutsTheStationDownAndClosesTheWindow) {
    ShowAndStart();
    form.Button1().click();
    ASSERT_TRUE(station.Transmitting());
    // The menu command is another way in than close(), and it has to leave the same state: window
    // hidden, transmitter off and all three timers stopped.
    form.Exit1().trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(station.Transmitting());
    for (TimerId id : {TimerId::Timer1, TimerId::Timer2, TimerId::Timer3})
        EXPECT_FALSE(form.Timer(id).isActive());
}

}  // namespace
}  // namespace quellmark
