/*
 * Checks that halting ends both an armed schedule and a manual transmission, releases the PTT line
 * and is written to the log. HaltRig joins the window, the operating loop and a station with fake
 * serial lines, and the fake clock decides which period is running. RunTo moves that clock, after
 * which the window's own ticks have to find nothing more to send. The armed cases run once for
 * each way to halt, with a fresh rig so that no state carries over.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "io/serial/SerialPtt.h"
#include "station/OperatingLoop.h"
#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/operating/StationLog.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/UnavailableDevices.h"
#include "tests/window/ModalBoxWatcher.h"
#include "tests/window/WindowStation.h"

namespace quellmark {
namespace {

using namespace std::chrono_literals;

// The window with its operating panel wired to a station (G4XYZ) keying a
// serial PTT line, timed periods of 30 s on, the clock at 12:00:07 UTC.
struct HaltRig : testing::WindowStation<fakes::FakeSerialLines> {
    // The loop is made before WireStation, because the big button's click goes to the loop here
    // and not straight to the station. The waits use EXPECT since GoogleTest's ASSERT macros
    // return a value and so cannot stand in a constructor.
    explicit HaltRig(TxPeriod tx) {
        std::ofstream(In("QUORTONE.INI")) << "G4XYZ COM1";
        OperatingChoices choices;
        choices.timed = true;
        choices.txPeriod = tx;
        operating = &AddOperatingPanel(form);
        loop = std::make_unique<OperatingLoop>(station, views, *operating, clock, log, In("recordings"), choices);
        WireStation(form, station, [this] { loop->Button1Click(); });
        WireOperating(form, *operating, *loop, settings, In("recordings"), [](const std::string&) {});
        form.show();
        // The key presses in the tests act as shortcuts, which Qt delivers in an active window, so
        // the rig waits until the form is active.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_TRUE(QTest::qWaitFor([this] { return station.Config().Callsign() == "G4XYZ"; }));
    }
    // Ends the loop first, while the log, clock, views and station it was built with still exist.
    ~HaltRig() { loop.reset(); }

    std::string Log() const {
        std::ifstream in(In("quellmark.log"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lets the window's ticks run with the clock at `seconds` past 12:00.
    void RunTo(double seconds) {
        // Advance takes a step, not a time: from 12:00:07, RunTo(31) moves the clock by 24 s. The
        // wait then runs the event loop so that the timers can act.
        clock.Advance(fakes::Utc(12, 0, seconds) - clock.Now());
        QTest::qWait(50);
    }

    ModalBoxWatcher watcher;
    fakes::FakeClock clock{fakes::Utc(12, 0, 7.0)};
    StationLog log{In("quellmark.log"), [](const std::string&) {}};
    SettingsFile settings{In("quellmark.conf"), [](const std::string&) {}};
    OperatingPanel* operating = nullptr;
    std::unique_ptr<OperatingLoop> loop;
};

struct HaltWay {
    const char* name;
    std::function<void(HaltRig&)> press;
};

// The keys go to two different widgets, the transmit buffer and the big button, as a halt must
// work with the focus in either.
const HaltWay kWays[] = {
    {"the Halt button", [](HaltRig& rig) { rig.operating->Halt().click(); }},
    {"Esc in the transmit buffer",
     [](HaltRig& rig) { QTest::keyClick(&rig.form.Memo(TextView::Memo4), Qt::Key_Escape); }},
    {"Ctrl+H on the big button", [](HaltRig& rig) { QTest::keyClick(&rig.form.Button1(), Qt::Key_H, Qt::ControlModifier); }},
};

TEST(Halt, EndsAnArmedScheduleBetweenOwnPeriods) {
    for (const HaltWay& way : kWays) {
        SCOPED_TRACE(way.name);
        HaltRig rig(TxPeriod::Second);  // own periods from :30
        // At 12:00:07 the first period is running, so the click arms the schedule but does not
        // transmit yet.
        rig.form.Button1().click();
        ASSERT_TRUE(rig.loop->Armed());
        EXPECT_FALSE(rig.station.Transmitting());
        EXPECT_EQ(rig.form.Button1().text(), QStringLiteral("Tx ON"));
        EXPECT_TRUE(rig.operating->ArmedState().text().startsWith(QStringLiteral("ARMED")));

        way.press(rig);
        EXPECT_FALSE(rig.loop->Armed());
        EXPECT_FALSE(rig.operating->Armed().isChecked());
        EXPECT_FALSE(rig.operating->ArmedState().text().startsWith(QStringLiteral("ARMED")));
        rig.RunTo(31);  // the own period begins: nothing is sent
        EXPECT_FALSE(rig.station.Transmitting());
        EXPECT_FALSE(rig.serialLines.Keyed());
        EXPECT_NE(rig.Log().find("SCHEDULE state=disarmed-by-halt"), std::string::npos);
        // The log of the whole run is searched, so a transmission logged and ended between the
        // checks would be found too.
        EXPECT_EQ(rig.Log().find("TX-ON"), std::string::npos);
    }
}

TEST(Halt, EndsAnArmedScheduleDuringAnOwnPeriodAndReleasesThePtt) {
    for (const HaltWay& way : kWays) {
        SCOPED_TRACE(way.name);
        HaltRig rig(TxPeriod::First);  // own period now, until :30
        rig.form.Memo(TextView::Memo4).setPlainText(QStringLiteral("CQ G4XYZ"));
        rig.form.Button1().click();
        // Without these three checks, those after the halt would also pass on a rig that had never
        // begun to transmit.
        ASSERT_TRUE(rig.loop->Armed());
        ASSERT_TRUE(rig.station.Transmitting());
        ASSERT_TRUE(rig.serialLines.Keyed());

        way.press(rig);
        EXPECT_FALSE(rig.station.Transmitting());
        EXPECT_FALSE(rig.serialLines.Keyed());
        EXPECT_FALSE(rig.loop->Armed());
        EXPECT_EQ(rig.form.Button1().text(), QStringLiteral("Tx ON"));
        // The schedule's padding is taken back.
        EXPECT_EQ(rig.form.Memo(TextView::Memo4).toPlainText(), QStringLiteral("CQ G4XYZ"));
        // Periods start at 0, 30 and 60 s, so 12:01:01 is one second into the next first period.
        rig.RunTo(61);  // the next own period: nothing is sent
        EXPECT_FALSE(rig.station.Transmitting());
        EXPECT_FALSE(rig.serialLines.Keyed());
        const std::string log = rig.Log();
        EXPECT_NE(log.find("TX-OFF by=halt"), std::string::npos) << log;
        EXPECT_NE(log.find("SCHEDULE state=disarmed-by-halt"), std::string::npos);
    }
}

TEST(Halt, EndsAManualTransmissionAndIsHarmlessWhenIdle) {
    HaltRig rig(TxPeriod::First);
    // Without timed periods the button transmits at once, and there is no armed state to show.
    rig.operating->Timed().setChecked(false);
    rig.operating->Halt().click();  // neither on: nothing happens
    EXPECT_EQ(rig.Log().find("by=halt"), std::string::npos);
    rig.form.Button1().click();
    ASSERT_TRUE(rig.station.Transmitting());
    EXPECT_EQ(rig.operating->ArmedState().text(), QString());
    QTest::keyClick(&rig.form.Memo(TextView::Memo4), Qt::Key_Escape);
    EXPECT_FALSE(rig.station.Transmitting());
    EXPECT_FALSE(rig.serialLines.Keyed());
    EXPECT_NE(rig.Log().find("TX-OFF by=halt"), std::string::npos);
}

}  // namespace
}  // namespace quellmark
