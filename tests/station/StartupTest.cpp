/*
 * Checks what the first FormActivate does: it reads QUORTONE.INI or falls back to defaults, opens
 * the PTT port if one is named, then opens capture and enters receive mode. Most tests write a
 * configuration into the rig's own folder, activate the station and compare the message boxes,
 * fault reports and device logs with what is expected. Order matters as much as outcome, so some
 * tests sample the capture counter while a box is on screen. The last test covers how timer ticks
 * pass completed buffers through the ring.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "station/ConfigFile.h"
#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

constexpr const char* kNoConfigText = "No Configuration File !\nRun Set Up if you want to Transmit";

// The common end state of every successful or degraded start: Timer1 and Timer3 serve reception,
// Timer2 serves transmission, so exactly the first two run. It checks nothing about capture
// itself, which callers verify separately.
void ExpectReceiveModeControls(const StationRig& rig) {
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_TRUE(rig.views.Enabled(Control::Button1));
    EXPECT_FALSE(rig.views.Enabled(Control::Button11));
    EXPECT_TRUE(rig.views.Enabled(Control::SetUp1));
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer3));
    EXPECT_FALSE(rig.timers.Running(TimerId::Timer2));
    EXPECT_EQ(rig.views.focus, Control::Memo4);
}

TEST(Startup, WithoutConfigurationFileWarnsOnceAndUsesDefaults) {
    StationRig rig;
    // Starts at -1 so that the later comparison with 0 also fails if no box was ever shown and the
    // callback never ran.
    int captureOpensWhileWarning = -1;
    rig.boxes.whileShown = [&](const fakes::ShownBox&) {
        captureOpensWhileWarning = rig.input.opens;
        rig.Tick();  // ticks keep coming under the modal box and find no work
    };
    // A value other than the default 4, so the check further down proves that the defaults path
    // really sets it.
    rig.views.radioGroup1 = 1;
    rig->FormActivate();

    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].kind, "warning");
    EXPECT_EQ(rig.boxes.shown[0].text, kNoConfigText);
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane CW Program");
    EXPECT_EQ(captureOpensWhileWarning, 0);
    EXPECT_EQ(rig->Ring().writeCounter, 0u);

    EXPECT_EQ(rig->Config().Callsign(), "");
    EXPECT_EQ(rig->Config().PttPortName(), "NONE");
    EXPECT_EQ(rig.views.radioGroup1, 4);
    EXPECT_EQ(rig->CqMacro(), "");
    EXPECT_EQ(rig->QrzMacro(), "");
    EXPECT_TRUE(rig.serial.events.empty());
    // "DE " alone: 11752 samples, six whole blocks plus one.
    EXPECT_EQ(rig->Tx().CwIdSamples().blockCount, 6);

    EXPECT_EQ(rig.input.opens, 1);
    EXPECT_EQ(rig.input.starts, 1);
    EXPECT_EQ(rig.input.lastFormat.samplesPerSecond, 11025u);
    EXPECT_EQ(rig.input.lastFormat.blockAlign, 2);
    // The format figures must agree with each other: 11025 samples per second times 2 bytes per
    // block gives 22050 bytes per second.
    EXPECT_EQ(rig.input.lastFormat.averageBytesPerSecond, 22050u);
    // All eight input buffers are queued once and in index order; a repeated or missing index
    // would show up here.
    EXPECT_EQ(rig.input.queueLog, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    ExpectReceiveModeControls(rig);
}

TEST(Startup, WithConfigurationFileReadsItBeforeOpeningDevices) {
    StationRig rig;
    rig.WriteConfig("G4XYZ COM2");
    rig.views.radioGroup1 = 0;
    std::size_t eventsBeforeCapture = 0;
    rig->FormActivate();
    eventsBeforeCapture = rig.serial.events.size();

    EXPECT_TRUE(rig.boxes.shown.empty());
    EXPECT_EQ(rig->Config().Callsign(), "G4XYZ");
    EXPECT_EQ(rig->Config().PttPortName(), "COM2");
    EXPECT_EQ(rig.serial.events, (std::vector<std::string>{"open COM2", "lines DTR=0 RTS=0"}));
    EXPECT_EQ(eventsBeforeCapture, 2u);
    // Unlike the start without a file, which forces the group to 4, a start with a file leaves the
    // 0 set above untouched.
    EXPECT_EQ(rig.views.radioGroup1, 0) << "the radio group is set only when the setup opens";
    EXPECT_TRUE(rig->Ptt().IsOpen());

    // Builds the reference waveform independently from the same callsign, so the comparison fails
    // if the station built its identification before the file was read, when the callsign was
    // still empty.
    auto expected = std::make_unique<CwIdWaveform>();
    BuildCwIdWaveform(*expected, "G4XYZ", 1000.0f);
    EXPECT_EQ(rig->Tx().CwIdSamples().blockCount, expected->blockCount);
    EXPECT_EQ(rig->Tx().CwIdSamples().samples, expected->samples);
    ExpectReceiveModeControls(rig);
}

TEST(Startup, PortFailureIsReportedBeforeCaptureOpens) {
    StationRig rig;
    rig.WriteConfig("G4XYZ COM3");
    rig.serial.failOpen = true;
    int captureOpensWhileWarning = -1;
    // The callback copies the counter while the box is up, since after FormActivate returns
    // capture has been opened and the order can no longer be seen.
    rig.boxes.whileShown = [&](const fakes::ShownBox&) { captureOpensWhileWarning = rig.input.opens; };
    rig->FormActivate();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot open COM Port");
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane Drimble Program");
    EXPECT_EQ(captureOpensWhileWarning, 0);
    EXPECT_EQ(rig.input.opens, 1);
    EXPECT_FALSE(rig->Ptt().IsOpen());
}

TEST(Startup, SecondActivationChangesNothing) {
    StationRig rig;
    rig->FormActivate();
    // Gives the ring one buffer before the second activation. Reopening the device, clearing the
    // ring or repeating the missing file warning would then change one of the values checked
    // below.
    rig.input.CompleteWith(5);
    rig->Timer3Timer();
    rig->FormActivate();
    EXPECT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.input.opens, 1);
    EXPECT_EQ(rig->Ring().writeCounter, 1u);
    EXPECT_TRUE(rig->Capture().CaptureStarted());
}

TEST(Startup, MissingPortTokenTriesTheEmptyNameAndIsRefused) {
    StationRig rig;
    rig.StartWithConfig("G4XYZ\r\n");
    EXPECT_EQ(rig->Config().Callsign(), "G4XYZ");
    // An existing file without a port token yields an empty name, not the NONE that a missing file
    // gives. Empty therefore counts as a port to open, which fails and produces the box.
    EXPECT_EQ(rig->Config().PttPortName(), "");
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot open COM Port");
    EXPECT_TRUE(rig.serial.events.empty()) << "a name other than COM1..COM4 never reaches the serial service";
}

// The box alone names nothing; the details say which file holds what.
TEST(Startup, FileWithoutPortNameSaysSoOnceAndOpensNothing) {
    const struct {
        const char* content;
        const char* detail;
    } cases[] = {
        {"G4XYZ\r\n", "QUORTONE.INI holds no PTT port name after the callsign"},
        {"", "QUORTONE.INI is empty: no callsign and no PTT port name"},
        {" \n\t", "QUORTONE.INI is empty: no callsign and no PTT port name"},
    };
    for (const auto& c : cases) {
        // Each case needs a new station because a second activation of the same one changes
        // nothing.
        StationRig rig;
        rig.StartWithConfig(c.content);
        ASSERT_EQ(rig.faults.reports.size(), 1u) << c.content;
        // Searches for a part of the report instead of comparing it whole, since the text also
        // contains the folder path, which differs for each rig.
        EXPECT_NE(rig.faults.reports[0].find(c.detail), std::string::npos) << rig.faults.reports[0];
        EXPECT_NE(rig.faults.reports[0].find(rig.dir.Path()), std::string::npos) << "names the file by its path";
        ASSERT_EQ(rig.boxes.shown.size(), 1u);
        EXPECT_EQ(rig.boxes.shown[0].text, "Cannot open COM Port");
        EXPECT_TRUE(rig.serial.events.empty());
    }
}

TEST(Startup, PortThatCannotBeOpenedIsReportedWithItsReason) {
    StationRig rig;
    rig.serial.failOpen = true;
    rig.StartWithConfig("G4XYZ COM3");
    // Here the port name is valid, so the request reaches the serial service and its own error
    // text is passed on unchanged as the single report.
    EXPECT_EQ(rig.faults.reports, (std::vector<std::string>{fakes::FakeSerialLines::kOpenError}));
}

// One configuration text with the fields it must produce. The serial events show whether the cut
// port name was the one used to open the port.
struct TokenCase {
    const char* file;
    const char* callsign;
    const char* port;
    std::vector<std::string> serialEvents;
};

class OverlongTokens : public ::testing::TestWithParam<TokenCase> {};

// A token longer than its field keeps its leading characters and the rest is dropped, not carried
// into the next field. The 26 letters of the first case leave the 14 letters up to N as callsign,
// and the port is still NONE, not the letters from O on.
TEST_P(OverlongTokens, AreCutToTheirFields) {
    StationRig rig;
    rig.StartWithConfig(GetParam().file);
    EXPECT_EQ(rig->Config().Callsign(), GetParam().callsign);
    EXPECT_EQ(rig->Config().PttPortName(), GetParam().port);
    EXPECT_EQ(rig.serial.events, GetParam().serialEvents);
    // Indexing at the limit checks that even a completely filled field ends in a terminator, which
    // takes one element more than the characters kept.
    EXPECT_EQ(rig->Config().callsign[kCallsignChars], '\0');
    EXPECT_EQ(rig->Config().pttPortName[kPortNameChars], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Config, OverlongTokens,
    ::testing::Values(
        TokenCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ NONE", "ABCDEFGHIJKLMN", "NONE", {}},
        TokenCase{"ABCDEFGHIJKLMN COM2XYZ trailing", "ABCDEFGHIJKLMN", "COM2", {"open COM2", "lines DTR=0 RTS=0"}},
        TokenCase{"\t\r\n  G4XYZ\v\f\r\nNONE\r\nmore tokens", "G4XYZ", "NONE", {}},
        TokenCase{"G4XYZ NONEXXXXXXXXXXXXXXXXXXXXXXX", "G4XYZ", "NONE", {}}));

TEST(Startup, UnreadableConfigurationFileIsNotReadAndDefaultsAreUsed) {
    StationRig rig;
    // A directory under the configuration name exists but cannot be read as a file, so the station
    // must tell this apart from a missing file and include the system's reason in its warning.
    std::filesystem::create_directory(rig.dir.File("QUORTONE.INI"));
    rig.views.radioGroup1 = 2;
    rig->FormActivate();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].kind, "warning");
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot read QUORTONE.INI: Is a directory");
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane CW Program");
    EXPECT_EQ(rig->Config().Callsign(), "");
    EXPECT_EQ(rig->Config().PttPortName(), "NONE");
    EXPECT_EQ(rig.views.radioGroup1, 4);
    EXPECT_EQ(rig->CqMacro(), "");
    EXPECT_TRUE(rig.serial.events.empty());
    EXPECT_EQ(rig.input.opens, 1);
    ExpectReceiveModeControls(rig);
}

// Names that are not regular files are refused at once with the usual
// warning: a FIFO would block the start for good, /dev/zero would never end
// a token.
TEST(Startup, ConfigurationFileThatIsNotARegularFileIsRefusedWithoutWaiting) {
    const struct {
        const char* what;
        void (*make)(const std::string& path);
    } cases[] = {
        {"link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StationRig rig;
        // The special file has to exist before activation, because that is when the configuration
        // is looked up.
        c.make(rig.dir.File("QUORTONE.INI"));
        rig->FormActivate();
        ASSERT_EQ(rig.boxes.shown.size(), 1u);
        EXPECT_EQ(rig.boxes.shown[0].text, "Cannot read QUORTONE.INI: not a regular file");
        EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane CW Program");
        EXPECT_EQ(rig->Config().Callsign(), "");
        EXPECT_EQ(rig->Config().PttPortName(), "NONE");
        EXPECT_TRUE(rig.serial.events.empty());
        ExpectReceiveModeControls(rig);
    }
}

// Only the first kConfigReadLimit bytes are read: a port name after them is
// not seen, as if the file ended there.
TEST(Startup, ConfigurationFileIsReadOnlyUpToItsLimit) {
    StationRig rig;
    // The callsign takes 5 bytes and the padding fills a whole limit, so COM1 begins 5 bytes
    // beyond the last byte read. The result is the same empty port name and report as for a file
    // that has no port at all.
    rig.StartWithConfig("G4XYZ" + std::string(kConfigReadLimit, ' ') + "COM1");
    EXPECT_EQ(rig->Config().Callsign(), "G4XYZ");
    EXPECT_EQ(rig->Config().PttPortName(), "");
    ASSERT_EQ(rig.faults.reports.size(), 1u);
    EXPECT_NE(rig.faults.reports[0].find("holds no PTT port name"), std::string::npos) << rig.faults.reports[0];
    EXPECT_TRUE(rig.serial.events.empty());
}

TEST(Startup, NoCaptureDeviceWarnsAndStaysIdle) {
    StationRig rig;
    rig.input.failOpen = true;
    rig.StartWithConfig("G4XYZ NONE");
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot Open Audio Input Device");
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane CW Program");
    EXPECT_FALSE(rig->Capture().IsOpen());
    EXPECT_EQ(rig.input.prepares, 0);
    EXPECT_TRUE(rig.input.queueLog.empty());
    // A tick without an open device must find no completed buffer, so the ring stays as it was.
    rig.Tick();
    EXPECT_EQ(rig->Ring().writeCounter, 0u);

    // Transmitting and coming back works and tries the device again.
    rig->Button1Click();
    rig->Button1Click();
    // The first open was at the start and the second on the return to receive mode. Each failed
    // attempt shows its own box, and the station still ends in receive mode.
    EXPECT_EQ(rig.input.opens, 2);
    EXPECT_EQ(rig.boxes.shown.size(), 2u);
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
}

}  // namespace
}  // namespace quellmark

namespace quellmark {
namespace {

TEST(Ticks, WithoutWorkTheyDoNothingAndWithWorkTheyStopAndRestartTheirTimer) {
    fakes::StationRig rig;
    rig.StartWithConfig("G4XYZ NONE");
    // Drops the entries logged during the start, so that the comparisons below see only what the
    // ticks themselves do.
    rig.timers.log.clear();
    for (int i = 0; i < 5; ++i) {
        rig->Timer1Timer();
        rig->Timer2Timer();
        rig->Timer3Timer();
    }
    EXPECT_TRUE(rig.timers.log.empty());
    EXPECT_EQ(rig->Ring().writeCounter, 0u);
    EXPECT_EQ(rig->Ring().readCounter, 0u);
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer3));

    // Buffers go through two stages: Timer3 moves a completed input buffer into the ring and
    // advances writeCounter, then Timer1 takes it out and advances readCounter. A tick stops its
    // own timer while it works and starts it again afterwards.
    ASSERT_TRUE(rig.input.CompleteWith(100));
    rig->Timer1Timer();  // the buffer is not in the ring yet
    EXPECT_TRUE(rig.timers.log.empty());
    rig->Timer3Timer();
    EXPECT_EQ(rig.timers.log, (std::vector<std::string>{"stop Timer3", "start Timer3"}));
    EXPECT_EQ(rig->Ring().writeCounter, 1u);
    rig->Timer1Timer();
    EXPECT_EQ(rig.timers.log,
              (std::vector<std::string>{"stop Timer3", "start Timer3", "stop Timer1", "start Timer1"}));
    EXPECT_EQ(rig->Ring().readCounter, 1u);
    // Both counters are now equal and no input is waiting, so the four log entries already made
    // must stay the only ones.
    rig->Timer1Timer();
    rig->Timer3Timer();
    EXPECT_EQ(rig.timers.log.size(), 4u);
}

}  // namespace
}  // namespace quellmark
