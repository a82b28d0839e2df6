/*
 * Passes one PeriodDisplay through OperatingPanel::ShowPeriod again and again and compares the
 * label's text after each call. Because the panel is shared by all the cases, they also check that
 * a call replaces what the call before it wrote.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

// With Timed off there are no periods: the line gives the clock's health only.
TEST(PeriodLine, SpeaksOfPeriodsOnlyWithTimedOn) {
    TForm1 form;
    OperatingPanel& panel = AddOperatingPanel(form);
    PeriodDisplay display;
    display.utc = "12:00:07";
    display.secondsLeft = 23;
    display.own = false;
    display.clockText = "clock +-0.005 s";
    struct Case {
        bool timed;
        bool armed;
        const char* shown;
    };
    const Case cases[] = {
        {false, false, "clock +-0.005 s"},
        {true, false, "23 s left in other station's period, not armed  |  clock +-0.005 s"},
        {true, true, "23 s left in other station's period, armed  |  clock +-0.005 s"},
    };
    for (const Case& c : cases) {
        display.timed = c.timed;
        display.armed = c.armed;
        panel.ShowPeriod(display);
        EXPECT_EQ(panel.PeriodState().text().toStdString(), c.shown);
    }
    // The label still holds the armed line of the last case, so an empty text proves that
    // ShowPeriod clears it. armed is still true too, yet with timed off the armed label stays
    // empty.
    display.timed = false;
    display.clockText = {};
    panel.ShowPeriod(display);
    EXPECT_EQ(panel.PeriodState().text(), QString());
    EXPECT_EQ(panel.ArmedState().text(), QString());
}

}  // namespace
}  // namespace quellmark
