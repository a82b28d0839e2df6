/*
 * Tests the setup panel from opening to OK or Cancel, and its effect on the configuration file,
 * the values in use, the macros and the serial port. OK puts the chosen port name into the
 * callsign field at the caret, writes the resulting text, reads it back and applies what it finds,
 * so the typed text and the values in effect can differ. If the file cannot be written, the old
 * settings stay in force and an error box appears. The remaining tests cover port changes during a
 * transmission, where the old port must be released before it closes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/station/StationRig.h"
#include "tests/support/FileSizeLimit.h"

namespace quellmark {
namespace {

using fakes::StationRig;

TEST(Setup, OpeningThePanelShowsTheStoredSettings) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM3");
    rig->SetUp1Click();
    EXPECT_TRUE(rig.views.setupPanelShown);
    EXPECT_TRUE(rig.views.Enabled(Control::Panel1));
    EXPECT_EQ(rig.Text(TextView::Memo3), "G4XYZ");
    EXPECT_EQ(rig.views.Field(TextView::Memo3).caret, 5u);
    EXPECT_EQ(rig.views.focus, Control::Memo3);
    // The selection counts from 0, so COM3 is index 2; index 4 stands for NONE.
    EXPECT_EQ(rig.views.radioGroup1, 2);
}

TEST(Setup, UnknownPortNameLeavesTheSelection) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM7");
    // COM7 has no entry in the group, so a selection made beforehand has to survive opening the
    // panel.
    rig.views.radioGroup1 = 1;
    rig->SetUp1Click();
    EXPECT_EQ(rig.views.radioGroup1, 1);
}

struct SetupCase {
    const char* name;
    const char* typed;      // typed into the emptied callsign field
    std::size_t caret;      // where the caret is left before OK
    int radioIndex;
    const char* file;       // what OK writes
    const char* callsign;   // what is then in effect
    const char* port;
    std::vector<std::string> serialEvents;
};

class SetupTable : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupTable, OkWritesReadsBackAndApplies) {
    const SetupCase& c = GetParam();
    StationRig rig;
    rig.StartWithConfig("OLD1 NONE");
    rig->SetUp1Click();
    rig.views.ClearText(TextView::Memo3);
    rig.Type(TextView::Memo3, c.typed);
    // The caret decides where the port name goes into the text, so the table moves it away from
    // the end in one row.
    rig.views.MoveCaret(TextView::Memo3, c.caret);
    rig.views.radioGroup1 = c.radioIndex;
    rig->BitBtn1Click();

    EXPECT_FALSE(rig.views.setupPanelShown);
    EXPECT_FALSE(rig.views.Enabled(Control::Panel1));
    EXPECT_EQ(rig.ReadConfig(), c.file);
    EXPECT_EQ(rig->Config().Callsign(), c.callsign);
    EXPECT_EQ(rig->Config().PttPortName(), c.port);
    // The rig started with port NONE and opened nothing, so the list holds only what OK caused.
    EXPECT_EQ(rig.serial.events, c.serialEvents);
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    EXPECT_TRUE(rig.boxes.shown.empty());
}

const std::vector<std::string> kOpenCom2 = {"open COM2", "lines DTR=0 RTS=0"};

// In the caret row, OK inserts " COM3" after "G4", giving "G4 COM3XYZ"; the second token still
// selects COM3 despite the letters behind it. In TwoLines the caret is at 5 + 2 + 4 = 11, the end
// of the text, so COM1 is the second token and the chosen COM3 only a third that has no effect.
// With only spaces typed, COM4 is the first token and becomes the callsign, which leaves no port
// and gives NONE.
INSTANTIATE_TEST_SUITE_P(
    Config, SetupTable,
    ::testing::Values(
        SetupCase{"EmptyFieldGivesNocall", "", 0, 4, "NOCALL  NONE", "NOCALL", "NONE", {}},
        SetupCase{"NothingSelectedMeansNone", "g4xyz", 5, -1, "G4XYZ NONE", "G4XYZ", "NONE", {}},
        SetupCase{"CallsignAndCom2", "g4xyz", 5, 1, "G4XYZ COM2", "G4XYZ", "COM2", kOpenCom2},
        SetupCase{"CaretInTheMiddleSplitsTheTokens", "G4XYZ", 2, 2, "G4 COM3XYZ", "G4", "COM3",
                  {"open COM3", "lines DTR=0 RTS=0"}},
        SetupCase{"TwoLines", "G4XYZ\r\nCOM1", 11, 2, "G4XYZ\r\nCOM1 COM3", "G4XYZ", "COM1",
                  {"open COM1", "lines DTR=0 RTS=0"}},
        SetupCase{"OnlySpaces", "   ", 3, 3, "    COM4", "COM4", "NONE", {}}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST(Setup, NextStartReadsTheSameValuesBack) {
    std::string written;
    {
        StationRig rig;
        rig.StartWithConfig("OLD1 NONE");
        rig->SetUp1Click();
        rig.views.ClearText(TextView::Memo3);
        rig.Type(TextView::Memo3, "K1ABC");
        rig.views.radioGroup1 = 1;
        rig->BitBtn1Click();
        written = rig.ReadConfig();
    }
    // A fresh rig shares nothing with the first but the text, so the values must come from the
    // file's content alone.
    StationRig next;
    next.StartWithConfig(written);
    EXPECT_EQ(next->Config().Callsign(), "K1ABC");
    EXPECT_EQ(next->Config().PttPortName(), "COM2");
}

TEST(Setup, CancelChangesNothing) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM1");
    // Starting with COM1 has already opened the port, so Cancel is measured against this copy and
    // not against an empty list.
    const auto events = rig.serial.events;
    const std::string cq(rig->CqMacro());
    rig->SetUp1Click();
    rig.views.ClearText(TextView::Memo3);
    rig.Type(TextView::Memo3, "OTHER");
    rig.views.radioGroup1 = 3;
    rig->BitBtn2Click();

    EXPECT_FALSE(rig.views.setupPanelShown);
    EXPECT_EQ(rig.views.focus, Control::Memo4);
    EXPECT_EQ(rig->Config().Callsign(), "G4XYZ");
    EXPECT_EQ(rig->Config().PttPortName(), "COM1");
    EXPECT_EQ(rig->CqMacro(), cq);
    EXPECT_EQ(rig.ReadConfig(), "G4XYZ COM1");
    EXPECT_EQ(rig.serial.events, events);
    rig->SetUp1Click();
    // Opening the panel again fills the field from the stored configuration.
    EXPECT_EQ(rig.Text(TextView::Memo3), "G4XYZ") << "what was typed is discarded";
}

TEST(Setup, FileThatCannotBeWrittenChangesNothing) {
    StationRig rig;
    rig->FormActivate();  // no file: empty callsign, port NONE
    // A folder under the file's name makes creating the file fail. It is made after FormActivate,
    // so the start itself still finds no file.
    std::filesystem::create_directory(rig.dir.File("QUORTONE.INI"));
    rig->SetUp1Click();
    rig.Type(TextView::Memo3, "G4XYZ");
    rig.views.radioGroup1 = 0;
    rig->BitBtn1Click();

    // The first box comes from starting without a configuration file, the second from the failed
    // write.
    ASSERT_EQ(rig.boxes.shown.size(), 2u);
    EXPECT_EQ(rig.boxes.shown[1].kind, "error");
    EXPECT_EQ(rig.boxes.shown[1].text, "Cannot create file QUORTONE.INI");
    EXPECT_EQ(rig->Config().Callsign(), "");
    EXPECT_EQ(rig->Config().PttPortName(), "NONE");
    EXPECT_EQ(rig->CqMacro(), "");
    // COM1 was selected, but the port is opened only after a successful write.
    EXPECT_TRUE(rig.serial.events.empty());
    EXPECT_FALSE(rig.views.setupPanelShown);
    EXPECT_TRUE(std::filesystem::is_directory(rig.dir.File("QUORTONE.INI")));
}

// A symbolic link is written through: the link stays, its target gets the
// new text and keeps its permissions.
TEST(Setup, FileBehindASymbolicLinkIsReplacedAndTheLinkKept) {
    StationRig rig;
    std::filesystem::create_directory(rig.dir.File("real"));
    rig.dir.Write("real/station.ini", "OLD COM2");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so the check
    // below would notice a replacement that did not take over the permissions.
    std::filesystem::permissions(rig.dir.File("real/station.ini"), std::filesystem::perms(0640));
    // The relative target is resolved from the folder that holds the link, not from the current
    // directory.
    std::filesystem::create_symlink("real/station.ini", rig.dir.File("QUORTONE.INI"));
    rig->FormActivate();
    rig->SetUp1Click();
    rig.views.ClearText(TextView::Memo3);
    rig.Type(TextView::Memo3, "G4XYZ");
    rig.views.radioGroup1 = 4;
    rig->BitBtn1Click();

    EXPECT_TRUE(std::filesystem::is_symlink(rig.dir.File("QUORTONE.INI")));
    EXPECT_EQ(rig.dir.Read("real/station.ini"), "G4XYZ NONE");
    EXPECT_EQ(std::filesystem::status(rig.dir.File("real/station.ini")).permissions(),
              std::filesystem::perms(0640));
    EXPECT_EQ(rig->Config().Callsign(), "G4XYZ");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.dir.File("real")), {}), 1)
        << "no temporary left";
}

TEST(Setup, WriteThatFailsMidwayLeavesTheOldFileAndChangesNothing) {
    StationRig rig;
    rig.StartWithConfig("OLDCALL COM2");
    const auto events = rig.serial.events;
    rig->SetUp1Click();
    rig.views.ClearText(TextView::Memo3);
    rig.Type(TextView::Memo3, "G4XYZ");
    rig.views.radioGroup1 = 0;
    {
        // "G4XYZ COM1" is longer than the limit, so the write starts and then breaks off. The
        // inner block ends the limit before the checks run.
        fakes::FileSizeLimit limit(4);
        ASSERT_TRUE(limit.Ok());
        rig->BitBtn1Click();
    }

    EXPECT_EQ(rig.ReadConfig(), "OLDCALL COM2");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.dir.Path()), {}), 1) << "no temporary left";
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].kind, "error");
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot create file QUORTONE.INI");
    ASSERT_EQ(rig.faults.reports.size(), 1u);
    // The box gives the operator only the file name, while the fault report carries the full path.
    EXPECT_NE(rig.faults.reports[0].find(rig.dir.File("QUORTONE.INI")), std::string::npos) << rig.faults.reports[0];
    EXPECT_EQ(rig->Config().Callsign(), "OLDCALL");
    EXPECT_EQ(rig->Config().PttPortName(), "COM2");
    EXPECT_EQ(rig.serial.events, events);
}

TEST(Setup, PortChosenWhileTransmittingReplacesTheKeyedPortReleased) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM1");
    rig->SetUp1Click();  // opened before Tx ON, stays usable
    rig->Button1Click();
    ASSERT_TRUE(rig.serial.Keyed());
    // Cleared once the port is keyed, so the list below shows only what OK does.
    rig.serial.events.clear();
    rig.views.radioGroup1 = 1;
    rig->BitBtn1Click();
    // The new port starts with both lines off although the panel was confirmed during a
    // transmission; carrying the keyed state over would key the radio on COM2.
    EXPECT_EQ(rig.serial.events,
              (std::vector<std::string>{"lines DTR=0 RTS=0", "close", "open COM2", "lines DTR=0 RTS=0"}));
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_TRUE(rig->Ptt().IsOpen());
}

TEST(Setup, NoneWhileAPortIsOpenReleasesAndClosesIt) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ COM1");
    rig->SetUp1Click();
    rig->Button1Click();
    ASSERT_TRUE(rig.serial.Keyed());
    rig.serial.events.clear();
    rig.views.radioGroup1 = 4;
    rig->BitBtn1Click();
    EXPECT_EQ(rig.serial.events, (std::vector<std::string>{"lines DTR=0 RTS=0", "close"}));
    EXPECT_FALSE(rig->Ptt().IsOpen());
    // Two clicks switch the transmission over and back. With no port open neither adds an event,
    // so the count stays at the release and the close.
    rig->Button1Click();
    rig->Button1Click();
    EXPECT_EQ(rig.serial.events.size(), 2u) << "no keying without a port";
}

}  // namespace
}  // namespace quellmark
