/*
 * Checks that status texts and slider marks stay readable by measuring contrast ratios on light
 * and dark palettes. Themes supplies the palettes; a theme under test is set on a fresh form, and
 * label colours are compared with the window colour the panel inherits. Slider marks have no
 * colour to ask for, so TickContrast renders the slider and searches its pixels. ContrastRatio is
 * itself checked against known values, as the other tests rest on it.
 */
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/StatusColours.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

// Derives the other shades from the window colour: darker(120) divides its brightness by 1.2 and
// lighter(160) multiplies it by 1.6, so 0x35 (53) gives a base of about 44 and a mid of about 85.
QPalette DarkPalette(QColor window) {
    QPalette dark;
    const QColor text(0xe6, 0xe6, 0xe6);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) dark.setColor(role, window);
    dark.setColor(QPalette::Base, window.darker(120));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, text);
    dark.setColor(QPalette::Mid, window.lighter(160));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return dark;
}

struct Theme {
    const char* name;
    QPalette palette;
};

// Built on each call, since the style can be asked for its palette only once the QApplication
// exists.
std::vector<Theme> Themes() {
    return {{"light (the style's own)", QApplication::style()->standardPalette()},
            {"dark grey", DarkPalette(QColor(0x35, 0x35, 0x35))},
            {"near black", DarkPalette(QColor(0x1e, 0x1e, 0x1e))}};
}

// The colour a label's text is drawn in, its style sheet applied.
QColor TextColour(QLabel& label) {
    // The form in the status test is never shown, and an unpolished label would not yet have the
    // style sheet's colour in its palette.
    label.ensurePolished();
    return label.palette().color(QPalette::WindowText);
}

// Black on white is (1 + 0.05) / (0 + 0.05) = 21, the top of the scale, and a colour against
// itself is 1, the bottom.
TEST(DarkTheme, ContrastRatiosAreThoseOfTheGuidelines) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::red, Qt::red), 1.0, 1e-9);
}

TEST(DarkTheme, StatusTextsMeetTheStatedContrastOnEveryTheme) {
    for (const Theme& theme : Themes()) {
        SCOPED_TRACE(theme.name);
        TForm1 form;
        form.setPalette(theme.palette);
        OperatingPanel& panel = AddOperatingPanel(form);
        const QColor window = panel.palette().color(QPalette::Window);
        // The panel has to have taken over the form's palette, or the ratios below would be
        // measured against the wrong background.
        ASSERT_EQ(window, theme.palette.color(QPalette::Window));
        panel.ShowNotice("Settings not saved: the disk is full.");
        EXPECT_GE(ContrastRatio(TextColour(panel.Notice()), window), StatusColours::kMinimumContrast);
        for (bool own : {true, false}) {
            PeriodDisplay display;
            display.utc = "12:00:07";
            display.timed = true;
            display.own = own;
            panel.ShowPeriod(display);
            EXPECT_GE(ContrastRatio(TextColour(panel.PeriodState()), window), StatusColours::kMinimumContrast) << own;
        }
        const StatusColours colours = StatusColoursFor(panel.palette());
        // These colours sit inside the label's text, not in its palette, so they are checked
        // directly and the poor one is then looked for by name in the text.
        for (const QColor& grade : {colours.clockFair, colours.clockPoor}) {
            EXPECT_GE(ContrastRatio(grade, window), StatusColours::kMinimumContrast) << grade.name().toStdString();
        }
        PeriodDisplay poorClock;
        poorClock.timed = true;
        poorClock.clockGrade = ClockGrade::Poor;
        poorClock.clockText = "clock not synchronised";
        panel.ShowPeriod(poorClock);
        EXPECT_TRUE(panel.PeriodState().text().contains(colours.clockPoor.name()));
    }
}

// The most a pixel of the slider's tick area (below its handle's reach)
// stands out from the window behind it.
double TickContrast(QSlider& slider) {
    // initFrom fills in just the general widget state; the slider's own values have to be copied
    // for the style to place the handle where it is drawn.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const QImage image = slider.grab().toImage();
    const QColor window = slider.palette().color(QPalette::Window);
    double most = 1;
    for (int y = handle.bottom() + 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) most = std::max(most, ContrastRatio(image.pixelColor(x, y), window));
    }
    return most;
}

// The style's own marks on its light window stand out at 2:1; on a dark
// window they vanished (1.1 to 1.2:1) until the slider drew them again.
TEST(DarkTheme, TheSlidersTicksStandOutOnDarkThemes) {
    for (const Theme& theme : Themes()) {
        // The light theme's marks reach 2:1, below the 3:1 asked here. The dark windows have a
        // lightness of 53 and 30.
        if (theme.palette.color(QPalette::Window).lightness() > 128) continue;
        SCOPED_TRACE(theme.name);
        TForm1 form;
        form.setPalette(theme.palette);
        form.show();
        for (QSlider* slider : {&form.TrackBar1(), &form.TrackBar2()}) {
            // 3:1, the guidelines' figure for marks that are no text.
            EXPECT_GE(TickContrast(*slider), 3.0) << slider->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace quellmark
