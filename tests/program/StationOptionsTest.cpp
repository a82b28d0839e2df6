// The station program's command line: what it accepts, what it refuses with
// one line and exit status 2, and the device choice it leads to. No display.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/FaultReport.h"
#include "io/BoundedPtt.h"
#include "io/NoPtt.h"
#include "io/hamlib/HamlibPtt.h"
#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "io/serial/LinuxSerialLines.h"
#include "io/wavdevice/WavRecordPlayback.h"
#include "io/wavdevice/WavReplayCapture.h"
#include "program/DeviceChoice.h"
#include "program/RadioForThisRun.h"
#include "program/StationDevices.h"
#include "program/StationOptions.h"

namespace quellmark {
namespace {

// The result of one parse: the verdict, the options as filled in, and what was written to each of
// the two streams, so that tests can tell normal output from error output.
struct Parsed {
    OptionsVerdict verdict;
    StationOptions options;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    // The parser expects the program's name first, as main receives it. Arguments are therefore
    // counted from 1: in {"", "--zz"} the empty one is argument 1.
    args.insert(args.begin(), "quellmark");
    // The pointers borrow from the strings in args, so they are collected only after the insert
    // above, which may move the strings, and args must stay unchanged until the parse is done.
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    Parsed parsed;
    std::ostringstream out;
    std::ostringstream err;
    parsed.verdict = ParseStationOptions(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// Counts line ends, not lines: text without a final newline counts one less. A result of 1
// therefore also shows that the message's line is terminated, or at least that it holds a single
// newline.
long LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(StationOptionsTest, NoOptionsMeanDefaultDevicesAndTheStandardSerialPorts) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.verdict.run);
    EXPECT_EQ(parsed.err, "");
    EXPECT_FALSE(parsed.options.listDevices);
    EXPECT_EQ(parsed.options.inputDevice, "");
    EXPECT_EQ(parsed.options.outputDevice, "");
    EXPECT_EQ(parsed.options.captureFile, "");
    EXPECT_EQ(parsed.options.playbackFile, "");
    // The ports count from 1 and the device files from 0, so COM1 is /dev/ttyS0 and COM4 is
    // /dev/ttyS3.
    for (int port = 1; port <= 4; ++port) {
        const std::string name = "COM" + std::to_string(port);
        EXPECT_EQ(std::string(parsed.options.ports.PathOf(name.c_str())), "/dev/ttyS" + std::to_string(port - 1));
    }
    EXPECT_FALSE(parsed.options.printValidated);
    // Zero stands for an option that was not given. It cannot be mistaken for a typed value,
    // because --exit-after 0 is refused.
    EXPECT_EQ(parsed.options.exitAfterSeconds, 0);
    EXPECT_EQ(parsed.options.transmitText, "");
}

TEST(StationOptionsTest, AcceptedOptionsReachTheirFields) {
    // The device name holds spaces, a colon, a comma and brackets and must arrive in one piece.
    // The two --com options add up: the second does not replace the first, and COM1 and COM3,
    // which are not named, keep their standard files.
    const Parsed parsed = Parse({"--input-device", "USB Audio CODEC: - (hw:1,0)", "--output-device", "pulse",
                                 "--com", "COM2=/dev/ttyUSB0", "--com", "COM4=/dev/serial/by-id/usb-FTDI-if00",
                                 "--print-validated", "--exit-after", "2.5", "--transmit", "HELLO WORLD"});
    ASSERT_TRUE(parsed.verdict.run) << parsed.err;
    EXPECT_EQ(parsed.options.inputDevice, "USB Audio CODEC: - (hw:1,0)");
    EXPECT_EQ(parsed.options.outputDevice, "pulse");
    EXPECT_STREQ(parsed.options.ports.PathOf("COM1"), "/dev/ttyS0");
    EXPECT_STREQ(parsed.options.ports.PathOf("COM2"), "/dev/ttyUSB0");
    EXPECT_STREQ(parsed.options.ports.PathOf("COM3"), "/dev/ttyS2");
    EXPECT_STREQ(parsed.options.ports.PathOf("COM4"), "/dev/serial/by-id/usb-FTDI-if00");
    EXPECT_TRUE(parsed.options.printValidated);
    EXPECT_EQ(parsed.options.exitAfterSeconds, 2.5);
    EXPECT_EQ(parsed.options.transmitText, "HELLO WORLD");
}

TEST(StationOptionsTest, RadioOptionsOverrideOnlyWhatTheyName) {
    const Parsed none = Parse({});
    ASSERT_TRUE(none.verdict.run);
    // The saved settings differ from the defaults, so an override that wrote defaults for options
    // not given would show up as a change.
    PttSettings saved;
    saved.method = PttMethod::Cm108;
    saved.cm108Device = "/dev/hidraw2";
    PttSettings unchanged = saved;
    // With nothing given on the command line, ApplyTo must leave every setting as it was. The two
    // optional values checked below stay empty, which keeps "not given" apart from any number a
    // user can type.
    none.options.radio.ApplyTo(unchanged);
    EXPECT_EQ(unchanged, saved);
    EXPECT_FALSE(none.options.radio.deviceRate.has_value());
    EXPECT_FALSE(none.options.radio.txLevelDb.has_value());

    const Parsed parsed = Parse({"--ptt", "cat", "--rig-model", "3073", "--rig-port", "/dev/ttyUSB1", "--rig-baud",
                                 "19200", "--cm108-gpio", "4", "--device-rate", "48000", "--tx-level", "6.5"});
    ASSERT_TRUE(parsed.verdict.run) << parsed.err;
    // Start from a fresh copy of the saved settings, so that the result is the saved ones with the
    // command line laid over them.
    PttSettings ptt = saved;
    parsed.options.radio.ApplyTo(ptt);
    EXPECT_EQ(ptt.method, PttMethod::Cat);
    EXPECT_EQ(ptt.rigModel, 3073);
    EXPECT_EQ(ptt.rigPort, "/dev/ttyUSB1");
    EXPECT_EQ(ptt.rigBaud, 19200);
    EXPECT_EQ(ptt.cm108Device, "/dev/hidraw2");  // not given: the saved one stays
    EXPECT_EQ(ptt.cm108Gpio, 4);
    StationRadio radio;
    // ApplyTo also takes a whole StationRadio. This call checks the sound settings, which
    // PttSettings does not carry in the check above.
    parsed.options.radio.ApplyTo(radio);
    EXPECT_EQ(radio.sound.deviceRate, 48000);
    EXPECT_EQ(radio.sound.txLevelDb, 6.5);

    // The remaining methods besides cat, which was tried above. Each name must come back unchanged
    // from PttMethodName, so parsing and naming agree. The loop also shows that --cm108 is
    // accepted next to a method other than cm108.
    for (const char* method : {"serial", "cm108", "none"}) {
        const Parsed other = Parse({"--ptt", method, "--cm108", "/dev/hidraw1"});
        ASSERT_TRUE(other.verdict.run) << other.err;
        EXPECT_EQ(PttMethodName(other.options.radio.ptt.value()), method);
        EXPECT_EQ(other.options.radio.cm108Device, "/dev/hidraw1");
    }
}

// The two files replace both sound devices and can be given together. Parsing alone does not need
// them to exist: in.wav is never made here.
TEST(StationOptionsTest, FilesAndListingAreAccepted) {
    const Parsed files = Parse({"--capture-file", "in.wav", "--playback-file", "out.wav"});
    ASSERT_TRUE(files.verdict.run) << files.err;
    EXPECT_EQ(files.options.captureFile, "in.wav");
    EXPECT_EQ(files.options.playbackFile, "out.wav");
    const Parsed list = Parse({"--list-devices"});
    ASSERT_TRUE(list.verdict.run) << list.err;
    EXPECT_TRUE(list.options.listDevices);
}

TEST(StationOptionsTest, HelpListsEveryOptionAndDoesNotRun) {
    const Parsed parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.verdict.run);
    // Help is a successful end, not a refusal: run is false as it is for a bad command line, but
    // the status is 0 and the text goes to the normal output. Callers must look at both members of
    // the verdict.
    EXPECT_EQ(parsed.verdict.exitStatus, 0);
    EXPECT_EQ(parsed.err, "");
    for (const char* option : {"--list-devices", "--input-device", "--output-device", "--capture-file",
                               "--playback-file", "--com", "--print-validated", "--exit-after", "--transmit",
                               "--ptt", "--rig-model", "--rig-port", "--rig-baud", "--cm108", "--cm108-gpio",
                               "--device-rate", "--tx-level", "--fail-after"}) {
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
    }
}

TEST(StationOptionsTest, HelpIsInPlainWordsWithoutCli11sNotation) {
    const Parsed parsed = Parse({"--help"});
    // These are fragments of the notation CLI11 puts into generated help, such as type names after
    // a colon, range checks and its words for options that exclude each other.
    for (const char* notation : {"REQUIRED", "Excludes:", "Needs:", ":INT", ":FLOAT", "in [", ":{", "POSITIVE"}) {
        EXPECT_EQ(parsed.out.find(notation), std::string::npos) << notation;
    }
    // The space after SECONDS is part of the check: it shows that the placeholder stands alone,
    // with no type or range notation attached to it.
    EXPECT_NE(parsed.out.find("--timed SECONDS "), std::string::npos);
    EXPECT_NE(parsed.out.find("(not with --capture-file)"), std::string::npos);
}

// The whole error text is compared, including the newline at its end, so a change of wording in
// the program has to be made here as well.
TEST(StationOptionsTest, AWrongValueIsAnsweredWithTheValidChoices) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // A number out of range and a text that is no such number get different answers: 4000 is
    // repeated bare as "outside 8000 to 384000", while 'fast' is quoted as "not a whole number".
    // For --rig-model, which has no upper limit in its message, even 0 gets the quoted form.
    const Case cases[] = {
        {{"--timed", "7"}, "quellmark: --timed: '7' is not a period length in seconds: 0, 5, 10, 15, 30 or 60 (see --help)\n"},
        {{"--save", "some"}, "quellmark: --save: 'some' is not a recording choice: none, pinged or all (see --help)\n"},
        {{"--ptt", "vox"}, "quellmark: --ptt: 'vox' is not a PTT method: serial, cat, cm108 or none (see --help)\n"},
        {{"--device-rate", "4000"}, "quellmark: --device-rate: 4000 is outside 8000 to 384000 (see --help)\n"},
        {{"--device-rate", "fast"}, "quellmark: --device-rate: 'fast' is not a whole number from 8000 to 384000 (see --help)\n"},
        {{"--tx-level", "-3"}, "quellmark: --tx-level: -3 is outside 0 to 60 (see --help)\n"},
        {{"--cm108-gpio", "2.5"}, "quellmark: --cm108-gpio: '2.5' is not a whole number from 1 to 8 (see --help)\n"},
        {{"--rig-model", "0"}, "quellmark: --rig-model: '0' is not a whole number above 0 (see --help)\n"},
        {{"--tx-first", "--tx-second"}, "quellmark: --tx-first and --tx-second cannot be given together (see --help)\n"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_EQ(parsed.verdict.exitStatus, 2);
        EXPECT_EQ(parsed.err, c.line);
    }
    // The valid ones still pass.
    const Parsed good = Parse({"--timed", "15", "--tx-level", "6.5", "--device-rate", "48000", "--rig-model", "2"});
    EXPECT_TRUE(good.verdict.run) << good.err;
    EXPECT_EQ(good.options.timedSeconds, 15);
    EXPECT_EQ(good.options.radio.txLevelDb, 6.5);
    EXPECT_EQ(good.options.radio.deviceRate, 48000);
}

TEST(StationOptionsTest, VersionIsPrintedAndDoesNotRun) {
    const Parsed parsed = Parse({"--version"});
    EXPECT_FALSE(parsed.verdict.run);
    EXPECT_EQ(parsed.verdict.exitStatus, 0);
    // The compiler joins the neighbouring literals, so the build must define
    // QUELLMARK_TEST_VERSION as a quoted string. Without the quotes this line does not compile.
    EXPECT_EQ(parsed.out, "quellmark " QUELLMARK_TEST_VERSION "\n");
    EXPECT_EQ(parsed.err, "");
}

// One refused command line. The name becomes the end of the test's name, so GoogleTest needs it to
// be unique in the table and made of letters, digits and underscores.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* mentioned;  // the error line names the problem
};

// Carries the table's rows into the test below. It needs no state of its own, since each row is
// parsed from scratch.
class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

// The contract for every row: no run, status 2, one line that starts with the program's name and
// mentions the culprit, and nothing on the normal output, where a script might be reading results.
TEST_P(BadCommandLineTest, IsOneLineWithExitStatus2) {
    const Parsed parsed = Parse(GetParam().args);
    EXPECT_FALSE(parsed.verdict.run);
    EXPECT_EQ(parsed.verdict.exitStatus, 2);
    EXPECT_EQ(LineCount(parsed.err), 1) << parsed.err;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with the program's name.
    EXPECT_EQ(parsed.err.rfind("quellmark: ", 0), 0u) << parsed.err;
    EXPECT_NE(parsed.err.find(GetParam().mentioned), std::string::npos) << parsed.err;
    EXPECT_EQ(parsed.out, "");
}

// Add a row here for each new way to get the command line wrong. The rows for nan and inf matter
// because common number parsers accept both words, and nan also slips through a test such as
// "value below the minimum", since every such comparison with it is false. In the rows with an
// empty argument the number counts from 1 after the program's name, so the empty one after --com
// and its value is argument 3.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadCommandLineTest,
    ::testing::Values(BadCommandLine{"ComFive", {"--com", "COM5=/dev/ttyUSB0"}, "COM5"},
                      BadCommandLine{"ComZero", {"--com", "COM0=/dev/ttyUSB0"}, "COM0"},
                      BadCommandLine{"NotAComName", {"--com", "ttyUSB0=/dev/ttyUSB0"}, "ttyUSB0"},
                      BadCommandLine{"ComWithoutEquals", {"--com", "COM1"}, "COMn=/dev/"},
                      BadCommandLine{"ComWithoutPath", {"--com", "COM1="}, "no device path"},
                      BadCommandLine{"ComPathTooLong", {"--com", "COM1=/dev/" + std::string(300, 'x')}, "longer than"},
                      BadCommandLine{"SecondComBad", {"--com", "COM1=/dev/ttyUSB0", "--com", "COM9=/dev/ttyUSB1"}, "COM9"},
                      BadCommandLine{"CaptureFileAndInputDevice", {"--capture-file", "a.wav", "--input-device", "pulse"}, "--capture-file"},
                      BadCommandLine{"PlaybackFileAndOutputDevice", {"--playback-file", "a.wav", "--output-device", "pulse"}, "--playback-file"},
                      BadCommandLine{"InputDeviceWithoutName", {"--input-device"}, "--input-device"},
                      BadCommandLine{"ExitAfterZero", {"--exit-after", "0"}, "--exit-after"},
                      BadCommandLine{"ExitAfterNotANumber", {"--exit-after", "soon"}, "--exit-after"},
                      BadCommandLine{"ExitAfterNan", {"--exit-after", "nan"}, "--exit-after"},
                      BadCommandLine{"ExitAfterInf", {"--exit-after", "inf"}, "--exit-after"},
                      BadCommandLine{"ExitAfterBeyondTheTimer", {"--exit-after", "3000000"}, "604800"},
                      BadCommandLine{"ExitAfterTrailingText", {"--exit-after", "5s"}, "--exit-after"},
                      BadCommandLine{"UnknownPttMethod", {"--ptt", "vox"}, "--ptt"},
                      BadCommandLine{"RigModelZero", {"--rig-model", "0"}, "--rig-model"},
                      BadCommandLine{"RigBaudNotANumber", {"--rig-baud", "fast"}, "--rig-baud"},
                      BadCommandLine{"Cm108GpioNine", {"--cm108-gpio", "9"}, "--cm108-gpio"},
                      BadCommandLine{"DeviceRateTooLow", {"--device-rate", "4000"}, "--device-rate"},
                      BadCommandLine{"TxLevelNegative", {"--tx-level", "-3"}, "--tx-level"},
                      BadCommandLine{"FailAfterZero", {"--fail-after", "0"}, "--fail-after"},
                      BadCommandLine{"FailAfterNan", {"--fail-after", "nan"}, "--fail-after"},
                      BadCommandLine{"UnknownOption", {"--no-such-option"}, "--no-such-option"},
                      BadCommandLine{"StrayArgument", {"stray"}, "stray"},
                      // An empty argument before an unknown option once made the parser loop for ever.
                      BadCommandLine{"EmptyBeforeUnknownOption", {"", "--zz"}, "argument 1 is empty"},
                      BadCommandLine{"EmptyAmongComMaps", {"--com", "COM2=/dev/ttyUSB0", "", "--cm"}, "argument 3 is empty"},
                      BadCommandLine{"EmptyDeviceName", {"--input-device", ""}, "argument 2 is empty"}),
    [](const ::testing::TestParamInfo<BadCommandLine>& info) { return std::string(info.param.name); });

// Devices as PortAudio might list them on a station computer.
std::vector<AudioDeviceEntry> SomeDevices() {
    // The numbers are input and then output channels, the flags default input and then default
    // output. The tests rely on the mix: the USB device only records, HDMI 0 only plays, and pulse
    // does both and is the default for both.
    return {{"HDA Intel PCH: ALC892 Analog (hw:0,0)", "ALSA", 2, 2, false, false},
            {"USB Audio CODEC: - (hw:1,0)", "ALSA", 1, 0, false, false},
            {"HDA Intel PCH: HDMI 0 (hw:0,3)", "ALSA", 0, 8, false, false},
            {"pulse", "ALSA", 32, 32, true, true}};
}

// One device name tried in one direction against SomeDevices. The label ends up in the test's
// name, so the rules for names in BadCommandLine hold here too.
struct DeviceCase {
    const char* label;
    AudioDirection direction;
    const char* name;
    bool accepted;
    std::vector<const char*> mentioned;  // in the reason when refused
};

class DeviceChoiceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceChoiceTest, NamesAreCheckedAgainstTheListedDevices) {
    const DeviceCase& c = GetParam();
    std::string reason;
    EXPECT_EQ(CheckDeviceChoice(c.direction, c.name, SomeDevices(), reason), c.accepted) << reason;
    // An accepted name is done at this point; the reason is only looked at for a refusal, where it
    // must fit on one line and hold each of the row's texts.
    if (c.accepted) return;
    EXPECT_EQ(reason.find('\n'), std::string::npos);
    for (const char* text : c.mentioned) EXPECT_NE(reason.find(text), std::string::npos) << text << " in " << reason;
}

// An empty name asks for the default device and is accepted in both directions. A refusal quotes
// the name asked for and offers devices that would work in that direction: the unknown input is
// answered with pulse and the USB device. Quotes are part of the expected texts, so "Pulse" and
// "pulse" are told apart.
INSTANTIATE_TEST_SUITE_P(
    Names, DeviceChoiceTest,
    ::testing::Values(
        DeviceCase{"DefaultInput", AudioDirection::Input, "", true, {}},
        DeviceCase{"DefaultOutput", AudioDirection::Output, "", true, {}},
        DeviceCase{"NamedInput", AudioDirection::Input, "USB Audio CODEC: - (hw:1,0)", true, {}},
        DeviceCase{"NamedOutput", AudioDirection::Output, "HDA Intel PCH: HDMI 0 (hw:0,3)", true, {}},
        DeviceCase{"PulseInput", AudioDirection::Input, "pulse", true, {}},
        DeviceCase{"UnknownInput", AudioDirection::Input,
                   "Nonexistent",
                   false,
                   {"\"Nonexistent\"", "input", "\"pulse\"", "\"USB Audio CODEC: - (hw:1,0)\""}},
        // Exact names only: no prefix or case-insensitive match.
        DeviceCase{"WrongCase", AudioDirection::Output, "Pulse", false, {"\"Pulse\"", "\"pulse\""}},
        DeviceCase{"NamePrefix", AudioDirection::Input, "USB Audio CODEC", false, {"\"USB Audio CODEC\""}},
        // A playback-only device is no input device, and the other way round.
        DeviceCase{"OutputOnlyAsInput", AudioDirection::Input, "HDA Intel PCH: HDMI 0 (hw:0,3)", false, {"HDMI 0", "\"pulse\""}},
        DeviceCase{"InputOnlyAsOutput", AudioDirection::Output,
                   "USB Audio CODEC: - (hw:1,0)",
                   false,
                   {"output", "\"HDA Intel PCH: HDMI 0 (hw:0,3)\""}}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.label); });

// This test and the two after it are plain tests that share the suite's name. The rows above run
// under Names/DeviceChoiceTest, so a filter for DeviceChoiceTest.* picks these three and leaves
// out the rows.
TEST(DeviceChoiceTest, WithoutAnyDeviceANamedChoiceSaysThereIsNone) {
    std::string reason;
    EXPECT_FALSE(CheckDeviceChoice(AudioDirection::Input, "pulse", {}, reason));
    EXPECT_NE(reason.find("\"pulse\""), std::string::npos) << reason;
    EXPECT_NE(reason.find("none"), std::string::npos) << reason;
    EXPECT_NE(reason.find("start the sound server"), std::string::npos) << reason;
}

TEST(DeviceChoiceTest, AnEmptyListingSaysHowToGetDevices) {
    std::ostringstream none;
    ExplainMissingDevices({}, none);
    EXPECT_EQ(LineCount(none.str()), 1) << none.str();
    EXPECT_NE(none.str().find("no audio devices found"), std::string::npos) << none.str();
    EXPECT_NE(none.str().find("pulseaudio --start"), std::string::npos) << none.str();
    std::ostringstream some;
    // With at least one device there is nothing to explain, and the function must stay silent.
    ExplainMissingDevices(SomeDevices(), some);
    EXPECT_EQ(some.str(), "");
}

TEST(DeviceChoiceTest, ListingShowsInputsThenOutputsWithDefaultsMarked) {
    std::ostringstream out;
    PrintDeviceList(SomeDevices(), out);
    const std::string text = out.str();
    const std::size_t inputs = text.find("Input devices:");
    const std::size_t outputs = text.find("Output devices:");
    ASSERT_NE(inputs, std::string::npos);
    ASSERT_NE(outputs, std::string::npos);
    // The text is cut at the headings, so a device is looked for in its own section. The order is
    // checked as well: if the outputs were printed first, outputPart would also hold the inputs,
    // and the USB device would be found where it must be absent.
    const std::string inputPart = text.substr(inputs, outputs - inputs);
    const std::string outputPart = text.substr(outputs);
    EXPECT_NE(inputPart.find("USB Audio CODEC: - (hw:1,0)"), std::string::npos);
    EXPECT_EQ(inputPart.find("HDMI 0"), std::string::npos);
    EXPECT_NE(outputPart.find("HDMI 0"), std::string::npos);
    EXPECT_EQ(outputPart.find("USB Audio CODEC"), std::string::npos);
    // pulse is listed twice, once in each section, and carries the default mark in both because
    // both of its flags are set.
    EXPECT_NE(inputPart.find("pulse  [ALSA]  (default)"), std::string::npos) << text;
    EXPECT_NE(outputPart.find("pulse  [ALSA]  (default)"), std::string::npos) << text;

    std::ostringstream empty;
    // Without devices both headings still appear, each with (none) under it, so the reader can
    // tell an empty list from a failed one.
    PrintDeviceList({}, empty);
    EXPECT_EQ(empty.str(), "Input devices:\n  (none)\nOutput devices:\n  (none)\n");
}

// Gives each test a folder of its own for sound files and removes it afterwards.
class CaptureFileTest : public ::testing::Test {
protected:
    // The devices made in a test get this by name, so it lives in the fixture, which is destroyed
    // after the test's own variables.
    StderrFaultReport faults_;

    void SetUp() override {
        // The test's name is part of the folder's name, so two tests of this fixture do not share
        // files even when they run at the same time. A folder left behind by an earlier run is no
        // error for create_directories.
        dir = std::filesystem::temp_directory_path() /
              ("quellmark-options-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // GoogleTest also calls this after a failed ASSERT in the test, so the files go away then too.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a short file and returns its path. The format holds both the container and the sample
    // type, so despite the method's name it also makes the AIFF file below.
    std::string WriteWav(const char* name, int format, int channels, int rate) {
        const std::string path = (dir / name).string();
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves before the null handle is used.
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        if (file == nullptr) return path;
        // 2048 samples for each channel, interleaved, so a stereo file gets 4096. sf_write_short
        // counts single samples, not frames, and converts them to the file's own type, which is
        // how the 8-bit and float files are filled. At 11025 per second the sound lasts about 186
        // ms.
        std::vector<short> samples(static_cast<std::size_t>(2048 * channels), 1000);
        sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(file);
        return path;
    }

    std::filesystem::path dir;
};

TEST_F(CaptureFileTest, AStationRecordingIsAccepted) {
    StationOptions options;
    options.captureFile = WriteWav("good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025);
    std::string reason;
    // The device list is empty and the check still passes: no sound card is needed for the input
    // when a file takes its place, and no output is named.
    EXPECT_TRUE(CheckStationOptions(options, {}, reason)) << reason;
}

TEST_F(CaptureFileTest, UnusableFilesAreRefusedWithTheirName) {
    struct Case {
        std::string path;
        const char* what;
    };
    const std::string text = (dir / "notes.wav").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the check opens the file.
    std::ofstream(text) << "not audio at all\n";
    const std::vector<Case> cases = {
        {(dir / "missing.wav").string(), "missing"},
        {text, "text file"},
        {dir.string(), "directory"},
    };
    for (const Case& c : cases) {
        StationOptions options;
        options.captureFile = c.path;
        std::string reason;
        EXPECT_FALSE(CheckStationOptions(options, SomeDevices(), reason)) << c.what;
        // The user may have typed the path in a script, so the reason must repeat it, and on one
        // line like the other refusals.
        EXPECT_NE(reason.find(c.path), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << c.what << ": " << reason;
    }
}

// What the modem's tools read, the station replays: converted, and said so.
TEST_F(CaptureFileTest, FilesOfOtherLayoutsAreAcceptedAndTheirConversionSaid) {
    struct Case {
        std::string path;
        const char* note;  // "" when played as it is
    };
    // Channels, rate and sample size decide whether a conversion is reported, and the container
    // does not: a 16-bit mono AIFF file at 11025 plays as it is, just like the WAV file. The 48000
    // file has two channels, so its note covers both differences at once.
    const std::vector<Case> cases = {
        {WriteWav("plain.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025), ""},
        {WriteWav("stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 11025), "from 2 channels at 11025"},
        {WriteWav("fast.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000), "from 2 channels at 48000"},
        {WriteWav("eight.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025), "of other than 16-bit samples"},
        {WriteWav("float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 11025), "of other than 16-bit samples"},
        {WriteWav("aiff.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 11025), ""},
    };
    for (const Case& c : cases) {
        StationOptions options;
        options.captureFile = c.path;
        // The starting text shows that the check writes the conversion even when there is none: it
        // must be emptied, not left alone. The argument is optional, and the other tests leave it
        // out.
        std::string reason, conversion = "unset";
        EXPECT_TRUE(CheckStationOptions(options, SomeDevices(), reason, &conversion)) << c.path << ": " << reason;
        if (*c.note == '\0') {
            EXPECT_EQ(conversion, "") << c.path;
        } else {
            EXPECT_NE(conversion.find(c.note), std::string::npos) << c.path << ": " << conversion;
        }
    }
}

// Open needs a sink to report finished buffers to. The test queues no buffer, so there is nothing
// to do with a report.
class DiscardingSink final : public AudioCompletionSink {
public:
    void BufferDone(const AudioBufferHeader&) override {}
};

// --report-capture reads the replay's count of the file's samples that found
// no buffer, as it reads the sound card's.
TEST_F(CaptureFileTest, ReplayedSamplesWithoutABufferAreCounted) {
    StationOptions options;
    options.captureFile = WriteWav("good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025);
    StationDevices devices(options, StationRadio{}, faults_);
    DiscardingSink sink;
    // The order matters: the input is opened with its format and sink, then started, stopped and
    // at last closed. The count is read after Stop, when the replay no longer adds to it.
    ASSERT_TRUE(devices.Input().Open(AudioFormat{}, sink)) << devices.Input().LastError();
    devices.Input().Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the file runs on with no buffer queued
    devices.Input().Stop();
    // 20 ms at 11025 samples per second are 220 whole samples. The sleep may last longer but not
    // shorter, so this is a lower bound. The file's 186 ms leave room, so it does not run out
    // during the planned sleep.
    EXPECT_GE(devices.CaptureSamplesWithoutBuffer(), 11025u * 20 / 1000);
    devices.Input().Close();
}

TEST_F(CaptureFileTest, NamedDevicesAreCheckedToo) {
    StationOptions options;
    options.playbackFile = (dir / "out.wav").string();
    // The playback file takes the place of the output only, so an input named beside it is still
    // checked against the list.
    options.inputDevice = "Nonexistent";
    std::string reason;
    EXPECT_FALSE(CheckStationOptions(options, SomeDevices(), reason));
    EXPECT_NE(reason.find("\"Nonexistent\""), std::string::npos) << reason;
    options.inputDevice = "pulse";
    options.outputDevice = "USB Audio CODEC: - (hw:1,0)";
    // The parser refuses a playback file together with an output device, but here the options are
    // filled in by hand. CheckStationOptions still checks the name, and the USB device has no
    // output channels.
    EXPECT_FALSE(CheckStationOptions(options, SomeDevices(), reason));
    EXPECT_NE(reason.find("output"), std::string::npos) << reason;
    options.outputDevice = "pulse";
    EXPECT_TRUE(CheckStationOptions(options, SomeDevices(), reason)) << reason;
    // The playback file is created only when the station transmits.
    EXPECT_FALSE(std::filesystem::exists(options.playbackFile));
}

// Where the devices report write failures; none is expected here.
class StationDevicesTest : public ::testing::Test {
protected:
    StderrFaultReport faults_;
};

// Looks at the concrete class behind each interface, because the choice of class is all that is
// tested. Neither device is opened or started, and in.wav does not exist.
TEST_F(StationDevicesTest, OptionsChooseTheDevices) {
    StationOptions sound;
    StationDevices soundCard(sound, StationRadio{}, faults_);
    EXPECT_NE(dynamic_cast<PortAudioCapture*>(&soundCard.Input()), nullptr);
    EXPECT_NE(dynamic_cast<PortAudioPlayback*>(&soundCard.Output()), nullptr);
    // With default radio settings the line follows the port chosen in the set-up. With the method
    // None, tested further down, it does not.
    EXPECT_TRUE(soundCard.Ptt().FollowsSetUpPort());

    StationOptions files;
    files.captureFile = "in.wav";
    files.playbackFile = "out.wav";
    StationDevices wav(files, StationRadio{}, faults_);
    EXPECT_NE(dynamic_cast<WavReplayCapture*>(&wav.Input()), nullptr);
    EXPECT_NE(dynamic_cast<WavRecordPlayback*>(&wav.Output()), nullptr);
}

// A rig's line, which runs its calls bounded on a thread of its own.
HamlibPtt* RigLine(PttLine& line) {
    // Two layers have to match: the line must be a BoundedPtt and its inner line a HamlibPtt. Null
    // means that one of them is something else. The pointer belongs to the line and is valid only
    // as long as the line is.
    auto* bounded = dynamic_cast<BoundedPtt*>(&line);
    return bounded != nullptr ? dynamic_cast<HamlibPtt*>(&bounded->Inner()) : nullptr;
}

TEST_F(StationDevicesTest, ThePttMethodChoosesWhatKeysTheTransmitter) {
    StationOptions options;
    StationRadio radio;
    // The same settings object is changed before each set of devices is made, so only the method
    // differs between them. Cat and Cm108 both end in a HamlibPtt, while None gives a NoPtt
    // without the bounded layer that RigLine looks for.
    radio.ptt.method = PttMethod::Cat;
    StationDevices cat(options, radio, faults_);
    EXPECT_NE(RigLine(cat.Ptt().Current()), nullptr);
    radio.ptt.method = PttMethod::Cm108;
    StationDevices cm108(options, radio, faults_);
    EXPECT_NE(RigLine(cm108.Ptt().Current()), nullptr);
    radio.ptt.method = PttMethod::None;
    StationDevices vox(options, radio, faults_);
    EXPECT_NE(dynamic_cast<NoPtt*>(&vox.Ptt().Current()), nullptr);
    EXPECT_FALSE(vox.Ptt().FollowsSetUpPort());
    // What the radio settings make for a change at run time.
    EXPECT_NE(dynamic_cast<NoPtt*>(vox.MakePtt(radio).get()), nullptr);
    radio.ptt.method = PttMethod::Cat;
    // The new line is owned by a temporary that is gone after this statement, so the pointer is
    // only compared with null and not kept.
    EXPECT_NE(RigLine(*vox.MakePtt(radio)), nullptr);
}

TEST_F(StationDevicesTest, SerialLinesOpenTheMappedDeviceFile) {
    StationOptions options;
    StationRadio radio;
    // The paths are indexed from 0, so entry 2 is COM3. The file does not exist, which makes Open
    // fail and put the path it tried into LastError; that is how the test sees which file was
    // used.
    radio.comPaths[2] = "/nonexistent/quellmark-ptt";
    StationDevices devices(options, radio, faults_);
    PttLine& serial = devices.Ptt();
    serial.ChoosePort("COM3");
    EXPECT_FALSE(serial.Open());
    EXPECT_NE(std::string(serial.LastError()).find("/nonexistent/quellmark-ptt"), std::string::npos)
        << serial.LastError();
    // COM2 was not remapped and still leads to its standard file. Choosing another port on the
    // same line is enough to change what the next Open tries.
    serial.ChoosePort("COM2");
    EXPECT_FALSE(serial.Open());
    EXPECT_NE(std::string(serial.LastError()).find("/dev/ttyS1"), std::string::npos) << serial.LastError();
    // A backend made for other files keeps its own.
    radio.comPaths[2] = "/nonexistent/other-ptt";
    const std::unique_ptr<PttLine> other = devices.MakePtt(radio);
    other->ChoosePort("COM3");
    EXPECT_FALSE(other->Open());
    EXPECT_NE(std::string(other->LastError()).find("/nonexistent/other-ptt"), std::string::npos) << other->LastError();
    // The first line still goes to its old file, although radio now holds a different path and a
    // second line has been made from it. The devices must therefore keep their own paths and not
    // look them up in the caller's settings.
    serial.ChoosePort("COM3");
    EXPECT_FALSE(serial.Open());
    EXPECT_NE(std::string(serial.LastError()).find("/nonexistent/quellmark-ptt"), std::string::npos);
}

// The saved radio, the command line on top, and saved devices that have gone.
TEST(RadioForThisRunTest, CommandLineOverridesAndGoneDevicesFallBackWithAMessage) {
    StationRadio saved;
    saved.inputDevice = "USB Audio CODEC: - (hw:1,0)";
    saved.outputDevice = "USB Audio CODEC: - (hw:1,0)";  // has no output channels: gone as an output
    saved.comPaths[0] = "/dev/ttyUSB0";
    saved.ptt.method = PttMethod::Cat;
    saved.sound.txLevelDb = 3;
    std::vector<std::string> warnings;
    // The callback collects messages in warnings by reference, so the list must outlive each call
    // that is given warn.
    const auto warn = [&warnings](const std::string& text) { warnings.push_back(text); };
    const std::vector<AudioDeviceEntry> devices = SomeDevices();

    const Parsed none = Parse({});
    // Nothing is given on the command line, so the saved names are checked against the list. The
    // input is there and stays; the output is not usable, so it becomes the empty name that stands
    // for the default, with exactly one message.
    StationRadio radio = RadioForThisRun(saved, none.options, &devices, warn);
    EXPECT_EQ(radio.inputDevice, saved.inputDevice);
    EXPECT_EQ(radio.outputDevice, "") << "the system's default for this run";
    ASSERT_EQ(warnings.size(), 1u);
    // The message has to let the user act on it: where the saved name comes from, which device is
    // gone, which one could be chosen and what is used instead.
    for (const char* named : {"quellmark.conf", "\"USB Audio CODEC: - (hw:1,0)\"", "\"pulse\"", "default output",
                              "Radio..."}) {
        EXPECT_NE(warnings[0].find(named), std::string::npos) << named << " in: " << warnings[0];
    }
    // A missing device changes only its own name. Ports, PTT and sound settings pass through
    // untouched.
    EXPECT_EQ(radio.comPaths, saved.comPaths);
    EXPECT_EQ(radio.ptt, saved.ptt);
    EXPECT_EQ(radio.sound, saved.sound);

    // Emptied so that the checks below see only messages from the later calls.
    warnings.clear();
    const Parsed given = Parse({"--input-device", "pulse", "--playback-file", "out.wav", "--com", "COM2=/dev/ttyACM0",
                                "--ptt", "none", "--tx-level", "10"});
    ASSERT_TRUE(given.verdict.run) << given.err;
    // Three sources meet in the ports: COM1 comes from the saved settings, COM2 from the command
    // line and COM3 from the standard names. The saved output is still gone, but a file replaces
    // it, so no message is due.
    radio = RadioForThisRun(saved, given.options, &devices, warn);
    EXPECT_TRUE(warnings.empty()) << "a device given or replaced by a file is not checked";
    EXPECT_EQ(radio.inputDevice, "pulse");
    EXPECT_EQ(radio.comPaths[0], "/dev/ttyUSB0");
    EXPECT_EQ(radio.comPaths[1], "/dev/ttyACM0");
    EXPECT_EQ(radio.comPaths[2], "/dev/ttyS2");
    EXPECT_EQ(radio.ptt.method, PttMethod::None);
    EXPECT_EQ(radio.sound.txLevelDb, 10);
    // True while a saved name would still be used in this run. The second command line covers both
    // directions, one with a device and the other with a file, so no saved name is left to check.
    EXPECT_TRUE(NamesSavedDevice(saved, none.options));
    EXPECT_FALSE(NamesSavedDevice(saved, given.options));

    // No device list (no sound server): the saved names are kept and tried.
    radio = RadioForThisRun(saved, none.options, nullptr, warn);
    EXPECT_EQ(radio.outputDevice, saved.outputDevice);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace quellmark

namespace quellmark {
namespace {

// This reopened unnamed namespace is the same one as above within this file, so Parse and
// LineCount can be used here.
TEST(StationOptionsTest, OperatingOptionsOverrideForOneRunAndBadValuesAreRefused) {
    const Parsed parsed = Parse({"--timed", "15", "--tx-second", "--save", "pinged", "--station-dir", "/srv/st",
                                 "--dx-call", "pa3abc/p"});
    ASSERT_TRUE(parsed.verdict.run) << parsed.err;
    // The call is kept as typed, in small letters; parsing checks it but does not change it.
    EXPECT_EQ(parsed.options.dxCall, "pa3abc/p");
    EXPECT_EQ(parsed.options.timedSeconds, 15);
    // txFirst has three states: true for --tx-first, false for --tx-second and empty when neither
    // is given. An empty optional is not equal to false, so this also shows that a value is
    // present.
    EXPECT_EQ(parsed.options.txFirst, false);
    EXPECT_EQ(parsed.options.save, "pinged");
    EXPECT_EQ(parsed.options.stationDir, "/srv/st");
    const Parsed none = Parse({});
    EXPECT_FALSE(none.options.timedSeconds.has_value());
    EXPECT_FALSE(none.options.txFirst.has_value());
    // A typed 0 is a value of its own and must not look like an option left out, which the empty
    // optional above stands for.
    EXPECT_EQ(Parse({"--timed", "0", "--tx-first"}).options.timedSeconds, 0);
    // Besides values outside the choices, this covers an option without its value and three calls
    // that are refused: one with an underscore, an empty one and one of 13 characters.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--timed", "7"}, {"--save", "some"}, {"--tx-first", "--tx-second"}, {"--timed"},
             {"--dx-call", "PA3_ABC"}, {"--dx-call", ""}, {"--dx-call", "PA3ABCDEFGHIJ"}}) {
        const Parsed refused = Parse(bad);
        EXPECT_FALSE(refused.verdict.run) << bad[0];
        EXPECT_EQ(refused.verdict.exitStatus, kBadStartExitStatus);
        EXPECT_EQ(LineCount(refused.err), 1) << refused.err;
    }
}

}  // namespace
}  // namespace quellmark
