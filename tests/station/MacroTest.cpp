/*
 * Pins down the CQ and QRZ texts built from the callsign and what the macro buttons do to the text
 * fields, focus and clipboard. The same callsign gives different texts depending on whether the
 * configuration was read at start-up or confirmed in the setup panel, so each path has its own
 * expected strings. The button tests start a rig, prepare fields and focus, click, and compare the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

constexpr const char* kStartupCq = "  CQ CQ CQ CQ CQ DE  NOCALL NOCALL NOCALL NOCALL  PSE K";
constexpr const char* kStartupQrz = "  QRZ QRZ QRZ DE  NOCALL  NOCALL K";
constexpr const char* kSetupCq = "  CQ CQ CQ CQ CQ DE  NOCALL NOCALL NOCALL NOCALL  AR PSE KKKKK";
constexpr const char* kSetupQrz = "  QRZ QRZ QRZ DE  NOCALL NOCALL KKK";

TEST(Macros, TextsBuiltAtStartUp) {
    StationRig rig;
    rig.StartWithConfig("NOCALL  NONE");
    EXPECT_EQ(rig->CqMacro(), kStartupCq);
    EXPECT_EQ(rig->QrzMacro(), kStartupQrz);
}

TEST(Macros, TextsBuiltByAConfirmedSetup) {
    StationRig rig;
    rig->FormActivate();
    rig->SetUp1Click();
    // Nothing was typed and no file existed, so OK falls back to NOCALL, and the texts come from
    // that.
    rig->BitBtn1Click();
    EXPECT_EQ(rig.ReadConfig(), "NOCALL  NONE");
    EXPECT_EQ(rig->CqMacro(), kSetupCq);
    EXPECT_EQ(rig->QrzMacro(), kSetupQrz);
}

// The text before the first callsign takes 21 characters, and four callsigns of 14 with three
// spaces between them take 59, which makes 80. The start-up ending "  PSE K" adds 7 for 87, and
// the setup ending "  AR PSE KKKKK" adds 14 for 94.
TEST(Macros, LongestCallsignFitsTheMacroField) {
    StationRig rig;
    rig.StartWithConfig("ABCDEFGHIJKLMN NONE");
    EXPECT_EQ(rig->CqMacro().size(), 87u);
    rig->SetUp1Click();
    rig->BitBtn1Click();
    EXPECT_EQ(rig->CqMacro().size(), 94u);
    EXPECT_EQ(rig->CqMacro().substr(20, 16), " ABCDEFGHIJKLMN ");
    EXPECT_EQ(rig->CqMacro().substr(80), "  AR PSE KKKKK");
}

TEST(Macros, CqAndQrzInsertAtTheCaret) {
    StationRig rig;
    rig.StartWithConfig("NOCALL NONE");
    rig.views.InsertText(TextView::Memo4, "AB");
    rig.views.MoveCaret(TextView::Memo4, 1);
    rig.views.focus = Control::Memo6;
    rig->Button7Click();
    EXPECT_EQ(rig.Text(TextView::Memo4), std::string("A") + kStartupCq + "B");
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    // The caret now stands after the inserted CQ text, so the QRZ text lands between it and the
    // "B".
    rig->Button8Click();
    EXPECT_EQ(rig.Text(TextView::Memo4), std::string("A") + kStartupCq + kStartupQrz + "B");
}

TEST(Macros, WithoutConfigurationCqAndQrzInsertNothing) {
    StationRig rig;
    rig->FormActivate();
    rig.views.InsertText(TextView::Memo4, "X");
    rig->Button7Click();
    rig->Button8Click();
    EXPECT_EQ(rig.Text(TextView::Memo4), "X");
}

TEST(Macros, Macro1WithEmptyOtherStationDoesNothing) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig.views.focus = Control::Memo1;
    rig.views.clipboard = "keep";
    rig->Button10Click();
    EXPECT_EQ(rig.Text(TextView::Memo4), "");
    EXPECT_EQ(rig.views.focus, Control::Memo1);
    EXPECT_EQ(rig.views.clipboard, "keep");
}

TEST(Macros, Macro1RepliesToTheOtherStation) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    rig.Type(TextView::Memo6, "w1aw");
    rig.Type(TextView::Memo4, "QSL");
    rig->Button10Click();
    EXPECT_EQ(rig.Text(TextView::Memo4), "QSL W1AW DE G4XYZ");
    EXPECT_EQ(rig.views.SelectedText(TextView::Memo6), "W1AW");
    EXPECT_EQ(rig.views.clipboard, "W1AW");
    EXPECT_EQ(rig.views.focus, Control::Memo4);
}

TEST(Macros, DoubleClickClearsOtherStation) {
    StationRig rig;
    rig.Type(TextView::Memo6, "W1AW");
    rig->Memo6DblClick();
    EXPECT_EQ(rig.Text(TextView::Memo6), "");
}

}  // namespace
}  // namespace quellmark
