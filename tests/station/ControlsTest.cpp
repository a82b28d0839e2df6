/*
 * Calls the station's handlers for keys, buttons, sliders and menu items directly and checks what
 * they leave in the rig's fake views, message boxes, desktop and serial line. Each test builds its
 * own StationRig, so nothing carries over between tests. Through the rig, -> reaches the station
 * and a dot reaches its surroundings. What a handler reads, such as a slider position or a help
 * page on disk, has to be set in the surroundings before the handler is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rx/Spectrum.h"
#include "rx/ToneChannels.h"
#include "station/AboutText.h"
#include "cli/Version.h"
#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

struct KeyCase {
    char typed;
    // '\0' means the key is swallowed: nothing is inserted.
    char memo4;
    char memo3And6;
};

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, UpperCasesLettersAndTransmitBufferDropsEnter) {
    StationRig rig;
    EXPECT_EQ(rig->Memo4KeyPress(GetParam().typed), GetParam().memo4);
    EXPECT_EQ(rig->Memo3KeyPress(GetParam().typed), GetParam().memo3And6);
    EXPECT_EQ(rig->Memo6KeyPress(GetParam().typed), GetParam().memo3And6);
}

// The backquote and the opening brace are the ASCII neighbours of 'a' and 'z', so they catch a
// letter range that is one too wide at either end. Return and line feed are dropped in Memo4
// alone.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFilter,
                         ::testing::Values(KeyCase{'a', 'A', 'A'}, KeyCase{'z', 'Z', 'Z'}, KeyCase{'Q', 'Q', 'Q'},
                                           KeyCase{'5', '5', '5'}, KeyCase{'`', '`', '`'}, KeyCase{'{', '{', '{'},
                                           KeyCase{' ', ' ', ' '}, KeyCase{'\r', '\0', '\r'},
                                           KeyCase{'\n', '\0', '\n'}));

// A plain TEST can share the name KeyFilter, since the parameterized tests register as
// Keys/KeyFilter.
TEST(KeyFilter, TypedTextStaysOnOneLineButPastedTextKeepsItsBreaks) {
    StationRig rig;
    rig.Type(TextView::Memo4, "abc\r");
    EXPECT_EQ(rig.Text(TextView::Memo4), "ABC");
    // Pasting bypasses the key filter: the lower-case x and y and the line break arrive unchanged,
    // after the ABC already typed.
    rig.views.clipboard = "x\r\ny";
    rig.views.PasteClipboard(TextView::Memo4);
    EXPECT_EQ(rig.Text(TextView::Memo4), "ABCx\r\ny");
}

struct ClearCase {
    const char* name;
    std::function<void(Station&)> press;
    TextView view;
    // When false, the focus must stay where it was.
    bool focusesTransmitBuffer;
};

class ClearButtons : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearButtons, EmptyTheirViewAndMoveTheFocusAsLaidDown) {
    StationRig rig;
    rig.views.InsertText(GetParam().view, "SOME TEXT");
    // Memo6 is neither the transmit buffer nor a view cleared here, so both outcomes show: a move
    // to Memo4, or no move at all.
    rig.views.focus = Control::Memo6;
    GetParam().press(*rig);
    EXPECT_EQ(rig.Text(GetParam().view), "");
    EXPECT_EQ(rig.views.focus, GetParam().focusesTransmitBuffer ? Control::Memo4 : Control::Memo6);
}

// Button and view numbers don't match: Button3 clears Memo4 and Button4 clears Memo1. Button3 is
// the one that leaves the focus alone.
INSTANTIATE_TEST_SUITE_P(
    Views, ClearButtons,
    ::testing::Values(ClearCase{"Button2", [](Station& s) { s.Button2Click(); }, TextView::Memo2, true},
                      ClearCase{"Button3", [](Station& s) { s.Button3Click(); }, TextView::Memo4, false},
                      ClearCase{"Button4", [](Station& s) { s.Button4Click(); }, TextView::Memo1, true},
                      ClearCase{"Button5", [](Station& s) { s.Button5Click(); }, TextView::Memo5, true}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(Sliders, SetTheReceiverFactorsAndReturnTheFocus) {
    StationRig rig;
    rig->FormActivate();
    // The factor for position 7 is in force after activation, so the 12 set below is a real
    // change.
    EXPECT_FLOAT_EQ(rig->Rx().Channels().backgroundFactor, BackgroundFactorFor(7));
    rig.views.trackBar1 = 5;
    rig.views.trackBar2 = 12;
    rig.views.focus = Control::Memo6;
    rig->TrackBar1Change();
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    EXPECT_EQ(rig->Rx().Analyser().waterfallSensitivity, WaterfallSensitivityFor(5, 0.0f));
    // The first slider has just moved the focus to Memo4, so it is put back on Memo6 to make the
    // second move visible.
    rig.views.focus = Control::Memo6;
    rig->TrackBar2Change();
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    EXPECT_EQ(rig->Rx().Channels().backgroundFactor, BackgroundFactorFor(12));
    // The standard chain the enhanced receiver runs beside it follows too.
    EXPECT_EQ(rig->EnhancedRx().Fallback().Standard().Channels().backgroundFactor, BackgroundFactorFor(12));
}

TEST(Menu, HelpOpensThePageOnlyWhenItExistsAndOtherwiseSaysWhereItBelongs) {
    StationRig rig;
    rig->Help1Click();
    EXPECT_TRUE(rig.desktop.helpPages.empty());
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].caption, "Help");
    EXPECT_NE(rig.boxes.shown[0].text.find("quellmark5.htm was not found"), std::string::npos);
    // With no page in either place, the box must give both full paths, the program data one and
    // the working directory one.
    EXPECT_NE(rig.boxes.shown[0].text.find(rig.programData.File("quellmark5.htm")), std::string::npos);
    EXPECT_NE(rig.boxes.shown[0].text.find(rig.dir.File("quellmark5.htm")), std::string::npos);
    rig.boxes.shown.clear();
    rig.dir.Write("quellmark5.htm", "<html></html>");
    rig->Help1Click();
    ASSERT_EQ(rig.desktop.helpPages.size(), 1u);
    EXPECT_EQ(rig.desktop.helpPages[0], rig.dir.File("quellmark5.htm"));
}

TEST(Menu, HelpOpensTheInstalledPageWhenTheWorkingDirectoryHasNone) {
    StationRig rig;
    rig.programData.Write("quellmark5.htm", "<html></html>");
    rig->Help1Click();
    ASSERT_EQ(rig.desktop.helpPages.size(), 1u);
    EXPECT_EQ(rig.desktop.helpPages[0], rig.programData.File("quellmark5.htm"));
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(Menu, HelpWithoutAViewerNamesThePageToOpenByHand) {
    StationRig rig;
    rig.desktop.viewerStarts = false;
    rig.programData.Write("quellmark5.htm", "<html></html>");
    rig->Help1Click();
    // The fake desktop records the request even though no viewer starts, which shows that opening
    // was tried before the box came up.
    ASSERT_EQ(rig.desktop.helpPages.size(), 1u);
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].caption, "Help");
    EXPECT_NE(rig.boxes.shown[0].text.find("No viewer could be started"), std::string::npos);
    EXPECT_NE(rig.boxes.shown[0].text.find(rig.programData.File("quellmark5.htm")), std::string::npos);
}

TEST(Menu, AboutShowsFourLinesUnderInformation) {
    StationRig rig;
    rig->About1Click();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].kind, "information");
    EXPECT_EQ(rig.boxes.shown[0].caption, "Information");
    // __DATE__ is the day this test file was compiled, so the expected month and year come from
    // the test's own build.
    EXPECT_EQ(rig.boxes.shown[0].text,
              "Quellmark....A High Speed MFSKCW TX/RX Program\nfor Meteor Scatter Experimentation,\n"
              "Quellmark contributors\n" + MonthAndYear(__DATE__) + ", version " + VersionNumber());
}

// The compiler pads a one-digit day with a space, as in "Jan  1 2027", so the text has the same
// length for every date. May is the month whose short and full names are the same.
TEST(Menu, MonthAndYearOfTheBuild) {
    EXPECT_EQ(MonthAndYear("Dec 15 2026"), "December 2026");
    EXPECT_EQ(MonthAndYear("Jan  1 2027"), "January 2027");
    EXPECT_EQ(MonthAndYear("May 31 2030"), "May 2030");
    EXPECT_EQ(MonthAndYear("Sep  9 2025"), "September 2025");
}

TEST(Menu, ExitShutsDownAndClosesTheWindow) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM1");
    // Starts a transmission, so that the exit has a keyed transmitter and an open output to shut
    // down.
    rig->Button1Click();
    rig->Exit1Click();
    EXPECT_EQ(rig.desktop.closeRequests, 1);
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_FALSE(rig->Playback().IsOpen());
}

}  // namespace
}  // namespace quellmark
