/*
 * Checks how a StationRadio is stored in the settings and how RadioSetup applies it to a running
 * station. The storage tests go through a settings file in a temporary folder, written, loaded and
 * read back. The setup tests use fake serial lines that append their steps to one shared log, so
 * an expected vector proves the order across the old and the new line. The station starts on
 * rig.first; lines built later land in rig.made, with the radio each was built for at the same
 * index of rig.madeFor. Tests that compare the log clear it first, which drops the steps of
 * construction.
 */
#include "station/RadioSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "station/StationSettingKeys.h"
#include "tests/station/SettingsRig.h"
#include "tests/support/RadioSetupRig.h"

namespace quellmark {
namespace {

using fakes::FakeSerialLines;
using fakes::SetupRig;

// A radio that differs from the defaults in every field.
StationRadio ChangedRadio() {
    StationRadio radio;
    radio.inputDevice = "USB Audio CODEC: Audio (hw:1,0)";
    radio.outputDevice = "USB Audio CODEC: Audio (hw:1,0)";
    // Indexes count from 0 and port names from 1: comPaths[1] is the path behind COM2 in the logs
    // below.
    radio.comPaths = {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "/dev/ttyS2", "/dev/ttyACM0"};
    radio.ptt = {PttMethod::Cat, 3073, "/dev/ttyUSB1", 38400, "/dev/hidraw2", 4};
    // These fractions are exact in binary, so the round trip can be compared with plain equality.
    radio.sound = {48000, 6.5, -123.25, 87.5};
    return radio;
}

using fakes::SettingsRig;

TEST(StationRadio, SavedRadioReadsBackTheSameAndKeepsOtherKeys) {
    SettingsRig rig;
    // An existing file also keeps Load from warning that it is missing, which the empty warnings
    // list at the end relies on.
    rig.dir.Write("quellmark.conf", "# my station\nperiod=15\n");
    rig.settings.Load();
    EXPECT_EQ(ReadStationRadio(rig.settings), StationRadio{}) << "nothing saved yet: the defaults";
    ASSERT_TRUE(WriteStationRadio(rig.settings, ChangedRadio()));
    ASSERT_EQ(rig.settings.Save(), "");

    // A second object sees only what reached the disk, and it reports into the same warnings list.
    SettingsFile again(rig.dir.File("quellmark.conf"), [&rig](const std::string& w) { rig.warnings.push_back(w); });
    again.Load();
    EXPECT_EQ(ReadStationRadio(again), ChangedRadio());
    EXPECT_EQ(again.Get(settings::kPeriodSeconds), "15");
    // rfind with position 0 matches only at the start of the text: old lines stay in place and new
    // keys follow them.
    EXPECT_EQ(rig.dir.Read("quellmark.conf").rfind("# my station\nperiod=15\ninput_device=USB Audio", 0), 0u);
    EXPECT_TRUE(rig.warnings.empty());
}

TEST(StationRadio, ValuesThatDoNotFitGiveTheDefaultWithAWarning) {
    struct Case {
        const char* line;
        const char* key;
    };
    // Covers an unknown word, numbers out of range, trailing text after a number and an empty
    // value. Each file holds one bad line, so the single warning must come from that key.
    for (const Case& c : {Case{"ptt=rts", "ptt"}, Case{"cm108_gpio=9", "cm108_gpio"},
                          Case{"tx_level_db=61", "tx_level_db"}, Case{"capture_ppm=12x", "capture_ppm"},
                          Case{"playback_ppm=", "playback_ppm"}, Case{"device_rate=-1", "device_rate"},
                          Case{"rig_model=0", "rig_model"}}) {
        SettingsRig rig;
        rig.dir.Write("quellmark.conf", std::string(c.line) + "\n");
        rig.settings.Load();
        EXPECT_EQ(ReadStationRadio(rig.settings), StationRadio{}) << c.line;
        ASSERT_EQ(rig.warnings.size(), 1u) << c.line;
        EXPECT_NE(rig.warnings[0].find(c.key), std::string::npos) << rig.warnings[0];
    }
}

TEST(StationRadio, ANameWithALineBreakChangesNothing) {
    SettingsRig rig;
    rig.settings.Load();
    StationRadio radio = ChangedRadio();
    // Written as it stands, this value would become two lines in the file, the second setting ptt
    // to none.
    radio.comPaths[2] = "/dev/ttyS2\nptt=none";
    EXPECT_FALSE(WriteStationRadio(rig.settings, radio));
    // The radio's other values are valid and differ from the defaults, so reading pure defaults
    // proves that none of them was stored either.
    EXPECT_EQ(ReadStationRadio(rig.settings), StationRadio{});
}

TEST(RadioSetup, KeyingChangeReleasesAndClosesTheOldLineBeforeOpeningTheNew) {
    SetupRig rig;
    ASSERT_TRUE(rig.first->open);
    rig.log.clear();
    StationRadio radio;
    // The rig supplies a fake serial line for this method too, which is why the log shows COM2
    // being opened.
    radio.ptt.method = PttMethod::Cm108;
    EXPECT_EQ(rig.setup->Save(radio), "");
    ASSERT_EQ(rig.made.size(), 1u);
    EXPECT_EQ(rig.madeFor[0], radio);
    // The old line drops DTR and RTS before it closes, and the new one opens only after that,
    // since both may need the same device. The new line is then set to off before any use.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"first: lines DTR=0 RTS=0", "first: close", "made0: open COM2",
                                                 "made0: lines DTR=0 RTS=0"}));
    EXPECT_EQ(ReadStationRadio(rig.settings), radio);
    EXPECT_FALSE(rig.setup->NeedsRestart(radio)) << "keying applies at once";

    // Saving the same keying again leaves the line alone.
    rig.log.clear();
    radio.sound.txLevelDb = 10;
    EXPECT_EQ(rig.setup->Save(radio), "");
    EXPECT_TRUE(rig.log.empty());
    EXPECT_EQ(rig.made.size(), 1u);
    // Save has already stored the level, so the answer depends on what the running station uses,
    // not on what the file holds.
    EXPECT_TRUE(rig.setup->NeedsRestart(radio)) << "the sound card's level takes effect at the next start";
}

TEST(RadioSetup, KeyingChangeWhileTransmittingEndsTheTransmissionFirst) {
    SetupRig rig;
    rig.station->Button1Click();
    ASSERT_TRUE(rig.station->Transmitting());
    ASSERT_TRUE(rig.first->Keyed());
    StationRadio radio;
    // The method stays at its default; a new path for the keying port alone counts as a keying
    // change.
    radio.comPaths[1] = "/dev/ttyUSB0";
    EXPECT_EQ(rig.setup->Save(radio), "");
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_EQ(rig.views.Button1Caption(), "Tx ON");
    EXPECT_FALSE(rig.first->open);
    EXPECT_FALSE(rig.first->dtr || rig.first->rts);
    ASSERT_EQ(rig.made.size(), 1u);
    // The transmission is not carried over to the new line.
    EXPECT_FALSE(rig.made[0]->Keyed());
}

TEST(RadioSetup, UnwritableSettingsFileIsReportedAndNothingApplied) {
    SetupRig rig;
    // The folder "gone" does not exist, so the save must fail.
    SettingsFile nowhere(rig.dir.File("gone/quellmark.conf"), [](const std::string&) {});
    // This setup shares the rig's station and lines, so releasing or closing the running line
    // would show up in rig.log.
    RadioSetup setup(*rig.station, nowhere, rig.lines, [](const StationRadio&) { return nullptr; }, StationRadio{},
                     [] {});
    rig.log.clear();
    StationRadio radio;
    radio.ptt.method = PttMethod::None;
    const std::string problem = setup.Save(radio);
    EXPECT_NE(problem.find("not saved"), std::string::npos) << problem;
    EXPECT_NE(problem.find("gone"), std::string::npos) << problem;
    EXPECT_TRUE(rig.log.empty());
    EXPECT_TRUE(rig.first->open);
}

TEST(RadioSetup, TestPttKeysForTheHoldWithTheStationsLineClosed) {
    SetupRig rig;
    rig.log.clear();
    StationRadio radio;
    radio.comPaths[1] = "/dev/ttyUSB3";
    const PttTestResult result = rig.setup->TestPtt(radio);
    EXPECT_TRUE(result.keyed) << result.text;
    // The station's line is released and closed first, the tested line is keyed only around the
    // hold, and the station's line is reopened last. The hold entry records that the first line
    // was closed at that moment.
    EXPECT_EQ(rig.log, (std::vector<std::string>{
                           "first: lines DTR=0 RTS=0", "first: close", "made0: open COM2", "made0: lines DTR=0 RTS=0",
                           "made0: lines DTR=1 RTS=1", "hold, first closed", "made0: lines DTR=0 RTS=0",
                           "made0: close", "first: open COM2", "first: lines DTR=0 RTS=0"}));
    EXPECT_EQ(rig.madeFor[0], radio);
    EXPECT_EQ(ReadStationRadio(rig.settings), StationRadio{}) << "testing saves nothing";
}

TEST(RadioSetup, TestPttSaysWhatFailedAndLeavesNothingKeyed) {
    struct Case {
        bool failOpen;
        bool failLines;
        const char* says;
    };
    // The first case fails on opening. The second opens, then fails at the switch-off that follows
    // opening, so the line is never keyed and the hold is not reached.
    for (const Case& c : {Case{true, false, FakeSerialLines::kOpenError}, Case{false, true, "could not be set off"}}) {
        SetupRig rig;
        rig.first->onEvent = nullptr;
        RadioSetup setup(
            *rig.station, rig.settings, rig.lines,
            [&c](const StationRadio&) {
                auto line = std::make_unique<FakeSerialLines>();
                line->failOpen = c.failOpen;
                line->failLines = c.failLines;
                return std::make_unique<SerialPtt>(std::move(line));
            },
            StationRadio{}, [] { ADD_FAILURE() << "a failed test must not hold"; });
        const PttTestResult result = setup.TestPtt(StationRadio{});
        EXPECT_FALSE(result.keyed);
        EXPECT_NE(result.text.find(c.says), std::string::npos) << result.text;
        EXPECT_TRUE(rig.first->open) << "the station's own line is opened again";
        EXPECT_FALSE(rig.first->Keyed());
    }
}

TEST(RadioSetup, TestPttIsRefusedWhileTransmittingAndForVox) {
    SetupRig rig;
    StationRadio vox;
    vox.ptt.method = PttMethod::None;
    // Without a keying method there is nothing to key, and the refusal says so by naming VOX.
    EXPECT_NE(rig.setup->TestPtt(vox).text.find("VOX"), std::string::npos);
    rig.station->Button1Click();
    const PttTestResult result = rig.setup->TestPtt(StationRadio{});
    EXPECT_FALSE(result.keyed);
    EXPECT_NE(result.text.find("Tx OFF"), std::string::npos);
    EXPECT_TRUE(rig.station->Transmitting());
    EXPECT_TRUE(rig.first->Keyed());
    // Covers both refusals: neither went as far as building a line.
    EXPECT_TRUE(rig.made.empty());
}

}  // namespace
}  // namespace quellmark
