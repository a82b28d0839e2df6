// Keying through Hamlib against a real rigctld with its dummy rig: the rig
// reports PTT on only while the station transmits, and every failure is a
// clear message that leaves the station receiving.
#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <clocale>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <hamlib/rig.h>

#include "io/BoundedPtt.h"
#include "io/PttPort.h"
#include "io/hamlib/HamlibPtt.h"
#include "io/hamlib/HamlibRigList.h"
#include "station/RadioSetup.h"
#include "station/Station.h"
#include "tests/hamlib/RigLink.h"
#include "tests/hamlib/Rigctld.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeAudioOutput.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/RadioSetupRig.h"
#include "tests/support/StationSurroundings.h"

namespace quellmark {
namespace {

using testing_support::RigLink;
using testing_support::Rigctld;

// The locale the user's environment names, as the window's toolkit sets it
// at start: the tests run once in the "C" locale and once in a UTF-8 one
// (tests/hamlib/CMakeLists.txt).
const struct LocaleFromEnvironment {
    LocaleFromEnvironment() { std::setlocale(LC_ALL, ""); }
} kLocaleFromEnvironment;

// Only the method, rig model and port are set; the remaining fields keep the PttSettings defaults.
// Model 2 is Hamlib's NET rigctl backend, a network client of rigctld, so rigPort holds a host and
// port such as "localhost:4532" and not the name of a serial device.
PttSettings CatThrough(const std::string& address) {
    PttSettings settings;
    settings.method = PttMethod::Cat;
    settings.rigModel = 2;
    settings.rigPort = address;
    return settings;
}

// GoogleTest builds a new fixture object for each test, so each test gets its own daemon on its
// own port, and a rig left keyed by one test cannot affect the next.
class CatPtt : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing daemon is reported
    // once here and not as a string of misleading PTT failures.
    void SetUp() override {
        ASSERT_TRUE(rigctld.Running()) << "rigctld (libhamlib-utils) did not start or accept on " << rigctld.Address();
    }
    Rigctld rigctld;
};

TEST_F(CatPtt, KeysAndReleasesTheRig) {
    HamlibPtt lines(CatThrough(rigctld.Address()));
    ASSERT_TRUE(lines.Open()) << lines.LastError();
    ASSERT_TRUE(lines.Key(false)) << lines.LastError();
    EXPECT_EQ(rigctld.Ptt(), 0);
    ASSERT_TRUE(lines.Key(true)) << lines.LastError();
    EXPECT_EQ(rigctld.Ptt(), 1);
    ASSERT_TRUE(lines.Key(false)) << lines.LastError();
    EXPECT_EQ(rigctld.Ptt(), 0);
    EXPECT_STREQ(lines.LastError(), "");
}

TEST_F(CatPtt, ReadsTheRigsDialBackAndKeepsNothingWhenItCannot) {
    HamlibPtt lines(CatThrough(rigctld.Address()));
    EXPECT_FALSE(lines.ReadDial().has_value()) << "not open";
    ASSERT_TRUE(lines.Open()) << lines.LastError();
    ASSERT_TRUE(rigctld.SetDial(144'370'000.0, "PKTUSB"));
    std::optional<DialReading> dial = lines.ReadDial();
    ASSERT_TRUE(dial.has_value());
    EXPECT_EQ(dial->hz, 144'370'000.0);
    EXPECT_EQ(dial->mode, "PKTUSB");
    ASSERT_TRUE(rigctld.SetDial(50'230'000.0, "FM"));
    dial = lines.ReadDial();
    ASSERT_TRUE(dial.has_value());
    EXPECT_EQ(dial->hz, 50'230'000.0);
    EXPECT_EQ(dial->mode, "FM");
    lines.Close();
    EXPECT_FALSE(lines.ReadDial().has_value());
}

TEST_F(CatPtt, ClosingOrDestroyingAKeyedRigReleasesIt) {
    HamlibPtt lines(CatThrough(rigctld.Address()));
    ASSERT_TRUE(lines.Open());
    lines.Key(true);
    lines.Close();
    EXPECT_FALSE(lines.IsOpen());
    EXPECT_EQ(rigctld.Ptt(), 0);

    auto other = std::make_unique<HamlibPtt>(CatThrough(rigctld.Address()));
    ASSERT_TRUE(other->Open());
    other->Key(true);
    ASSERT_EQ(rigctld.Ptt(), 1);
    other.reset();
    EXPECT_EQ(rigctld.Ptt(), 0);
}

TEST_F(CatPtt, ARigLeftKeyedIsReleasedWhenTheStationOpensIt) {
    HamlibPtt first(CatThrough(rigctld.Address()));
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(first.Key(true));
    HamlibPtt second(CatThrough(rigctld.Address()));
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    PttPort ptt(second, boxes, faults);
    ptt.OpenForSetUpChoice("NONE");
    EXPECT_TRUE(ptt.IsOpen());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(rigctld.Ptt(), 0);
}

// One way in which opening can fail. GoogleTest finds PrintTo through the argument's namespace and
// prints the short name for a parameter instead of its raw bytes.
struct OpenFailure {
    const char* name;
    PttSettings settings;
    const char* expected;  // part of the operator's message
    friend void PrintTo(const OpenFailure& failure, std::ostream* out) { *out << failure.name; }
};

class PttOpenFailures : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(PttOpenFailures, SayWhatCouldNotBeOpenedAndKeyNothing) {
    HamlibPtt lines(GetParam().settings);
    EXPECT_FALSE(lines.Open());
    EXPECT_FALSE(lines.IsOpen());
    const std::string message(lines.OpenFailure());
    EXPECT_NE(message.find("Cannot key the transmitter through"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    EXPECT_STRNE(lines.LastError(), "");
    EXPECT_FALSE(lines.Key(true));  // nothing to key
    lines.Close();
}

PttSettings Cm108On(const char* device) {
    PttSettings settings;
    settings.method = PttMethod::Cm108;
    settings.cm108Device = device;
    return settings;
}

// Starts from settings that are otherwise well formed, so that the model number is what the
// failure is about. The address needs no daemon, because the expected message concerns the model
// and not the connection.
PttSettings UnknownModel() {
    PttSettings settings = CatThrough("localhost:4532");
    settings.rigModel = 999999;
    return settings;
}

// The parameters are built before the tests run, so the free port is picked early and is no longer
// held when the test uses it. Its number differs from run to run, which is why the expected text
// stops at "localhost:". The lambda turns each case's name into the test name suffix, so the names
// must be unique and use only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PttOpenFailures,
    ::testing::Values(
        OpenFailure{"RigctldNotRunning", CatThrough("localhost:" + std::to_string(Rigctld::FreePort())),
                    "CAT (Hamlib rig model 2 on localhost:"},
        OpenFailure{"UnknownRigModel", UnknownModel(), "Hamlib knows no rig model 999999"},
        OpenFailure{"MissingCm108Device", Cm108On("/nonexistent/hidraw9"), "CM108 GPIO 3 on /nonexistent/hidraw9"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason after the operator's message is Hamlib's own error text, not a
// line of the debug trail Hamlib keeps beside it.
TEST(PttOpenFailureReason, IsOneOfHamlibsErrorTexts) {
    std::vector<std::string> texts;
    for (int code = RIG_OK; code < RIG_EEND; ++code) {
        std::string text = rigerror2(-code);
        texts.push_back(text.substr(0, text.find_first_of("\r\n")));
    }
    for (const PttSettings& settings :
         {CatThrough("localhost:" + std::to_string(Rigctld::FreePort())), Cm108On("/nonexistent/hidraw9")}) {
        HamlibPtt lines(settings);
        ASSERT_FALSE(lines.Open());
        const std::string reason = lines.LastError();
        EXPECT_NE(std::find(texts.begin(), texts.end(), reason), texts.end()) << reason;
        EXPECT_NE(std::string(lines.OpenFailure()).find(":\n" + reason), std::string::npos) << lines.OpenFailure();
    }
}

// The station over in-memory window and audio, keying a real rig.
struct CatStation : fakes::StationSurroundings {
    explicit CatStation(const std::string& address) : lines(CatThrough(address)) {}
    fakes::FakeAudioInput input;
    fakes::FakeAudioOutput output;
    HamlibPtt lines;
    std::unique_ptr<Station> station = MakeStation(input, output, lines);
};

// The configuration names no COM port, yet the CAT lines must open and key, so the choice of port
// does not decide whether CAT is used. Button1Click() toggles between transmitting and receiving.
TEST_F(CatPtt, StationKeysTheRigOnlyWhileTransmittingWhateverComPortIsChosen) {
    CatStation rig(rigctld.Address());
    rig.WriteConfig("G4XYZ NONE");
    rig.station->FormActivate();
    ASSERT_TRUE(rig.lines.IsOpen()) << rig.lines.LastError();
    EXPECT_TRUE(rig.boxes.shown.empty());
    EXPECT_EQ(rigctld.Ptt(), 0);
    rig.station->Button1Click();  // Tx ON
    EXPECT_EQ(rigctld.Ptt(), 1);
    rig.station->Button1Click();  // Tx OFF
    EXPECT_EQ(rigctld.Ptt(), 0);
    // Starts a third transmission so that Shutdown() is called on a keyed station; it has to
    // release the rig as well as close the lines.
    rig.station->Button1Click();
    rig.station->Shutdown();
    EXPECT_EQ(rigctld.Ptt(), 0);
    EXPECT_FALSE(rig.lines.IsOpen());
}

// A rig link that stops answering: each rig call is bounded on the line's
// own thread, so the window waits at most the limit, where Hamlib alone
// holds a call on such a link for its own timeout and retry (2 s here).
constexpr BoundedPtt::Limits kTestLimits{std::chrono::milliseconds(500), std::chrono::milliseconds(300)};
constexpr double kSlackSeconds = 0.4;  // the station's own work around the rig call, on a busy machine

struct BoundedCatStation : fakes::StationSurroundings {
    explicit BoundedCatStation(const std::string& address)
        : line(std::make_unique<HamlibPtt>(CatThrough(address)), kTestLimits) {}
    ~BoundedCatStation() {
        station.reset();
        line.WaitUntilFree(std::chrono::seconds(10));  // a late Hamlib call ends within the test
    }
    fakes::FakeAudioInput input;
    fakes::FakeAudioOutput output;
    BoundedPtt line;
    std::unique_ptr<Station> station = MakeStation(input, output, line);
};

double SecondsTaken(const std::function<void()>& what) {
    const auto start = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(SilentRigLink, OpeningDoesNotHoldTheWindowAndSaysWhy) {
    RigLink silent;  // accepts and never answers
    BoundedCatStation rig(silent.Address());
    rig.WriteConfig("G4XYZ NONE");
    EXPECT_LT(SecondsTaken([&] { rig.station->FormActivate(); }), 0.5 + kSlackSeconds);
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    const std::string& text = rig.boxes.shown[0].text;
    EXPECT_NE(text.find("Cannot key the transmitter through CAT (Hamlib rig model 2 on " + silent.Address() + ")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("the rig did not answer within 0.5 s"), std::string::npos) << text;
    EXPECT_FALSE(rig.station->Ptt().IsOpen());
    EXPECT_TRUE(rig.input.isOpen);
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
}

TEST_F(CatPtt, ALinkThatStopsAnsweringWhileKeyedNeverHoldsTheWindowAndTheRigIsReleasedWhenItAnswers) {
    RigLink link(rigctld.Port());
    BoundedCatStation rig(link.Address());
    rig.WriteConfig("G4XYZ NONE");
    rig.station->FormActivate();
    ASSERT_TRUE(rig.station->Ptt().IsOpen()) << (rig.faults.reports.empty() ? "" : rig.faults.reports[0]);
    rig.station->Button1Click();  // Tx ON
    ASSERT_EQ(rigctld.Ptt(), 1);

    link.SetSilent(true);
    EXPECT_LT(SecondsTaken([&] { rig.station->Button1Click(); }), 0.3 + kSlackSeconds);  // Tx OFF
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_TRUE(rig.input.isOpen);
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text,
              "PTT release failed, the transmitter may still be keyed:\nthe rig did not answer within 0.3 s");
    // A further call while the late one runs fails at once and says why.
    EXPECT_LT(SecondsTaken([&] { EXPECT_FALSE(rig.line.Key(false)); }), kSlackSeconds);
    EXPECT_NE(std::string(rig.line.LastError()).find("PTT is released as soon as it does"), std::string::npos)
        << rig.line.LastError();

    link.SetSilent(false);
    // Hamlib is not to be entered from two threads at once (its debug trail
    // is one global buffer): the rig is asked once the line is done.
    ASSERT_TRUE(rig.line.WaitUntilFree(std::chrono::seconds(10)));
    EXPECT_EQ(rigctld.Ptt(), 0) << "the release asked while the link was silent reached the rig";
}

// Once every backend is loaded (listing the rigs does it), Hamlib's
// rig_init ends the program for a model no backend lists; the line asks the
// list first and refuses it with a message.
TEST(UnlistedRigModel, IsRefusedWithAMessageAndTheProgramGoesOn) {
    ASSERT_FALSE(ListRigModels().empty());
    EXPECT_FALSE(RigModelListed(3));
    EXPECT_TRUE(RigModelListed(2));
    PttSettings settings = CatThrough("localhost:4532");
    settings.rigModel = 3;
    HamlibPtt line(settings);
    EXPECT_FALSE(line.Open());
    EXPECT_STREQ(line.LastError(), "Hamlib knows no rig model 3");
    EXPECT_EQ(line.OpenFailure(),
              "Cannot key the transmitter through CAT (Hamlib rig model 3 on localhost:4532):\nHamlib knows no rig model 3");
}

// A saved rig model Hamlib does not list: the station starts, says why and
// receives without CAT.
TEST(UnlistedRigModel, SavedOneLetsTheStationReceiveWithoutCatAndSaysWhy) {
    ASSERT_FALSE(ListRigModels().empty());
    PttSettings settings = CatThrough("localhost:4532");
    settings.rigModel = 3;
    fakes::StationSurroundings around;
    fakes::FakeAudioInput input;
    fakes::FakeAudioOutput output;
    BoundedPtt line(std::make_unique<HamlibPtt>(settings), kTestLimits);
    const std::unique_ptr<Station> station = around.MakeStation(input, output, line);
    around.WriteConfig("G4XYZ NONE");
    station->FormActivate();
    ASSERT_EQ(around.boxes.shown.size(), 1u);
    EXPECT_NE(around.boxes.shown[0].text.find("Hamlib knows no rig model 3"), std::string::npos)
        << around.boxes.shown[0].text;
    EXPECT_FALSE(station->Ptt().IsOpen());
    EXPECT_TRUE(input.isOpen);
}

// A station whose rig cannot be reached must still start: one warning for the operator, one fault
// report, no open PTT port, but audio input open and Timer1 running. The address is kept in a
// variable so that the message can be checked down to the port number.
TEST(CatStationWithoutRigctld, SaysSoAndKeepsReceiving) {
    const std::string address = "localhost:" + std::to_string(Rigctld::FreePort());
    CatStation rig(address);
    rig.WriteConfig("G4XYZ COM1");
    rig.station->FormActivate();
    EXPECT_EQ(rig.faults.reports.size(), 1u) << "the details go to the fault report too";
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].kind, "warning");
    EXPECT_NE(rig.boxes.shown[0].text.find("Cannot key the transmitter through CAT (Hamlib rig model 2 on " + address),
              std::string::npos)
        << rig.boxes.shown[0].text;
    EXPECT_FALSE(rig.station->Ptt().IsOpen());
    EXPECT_TRUE(rig.input.isOpen);
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
}

}  // namespace
}  // namespace quellmark

namespace quellmark {
namespace {

TEST(HamlibRigList, ListsEveryBackendsRigsByManufacturer) {
    const std::vector<RigModelEntry> rigs = ListRigModels();
    ASSERT_GT(rigs.size(), 100u);
    // Model number and name must match in the same entry, so a right name listed under a wrong
    // number does not count.
    const auto has = [&rigs](int model, const char* name) {
        return std::any_of(rigs.begin(), rigs.end(),
                           [&](const RigModelEntry& rig) { return rig.model == model && rig.name == name; });
    };
    EXPECT_TRUE(has(1, "Dummy"));
    EXPECT_TRUE(has(2, "NET rigctl"));
    // The order is by manufacturer first and by name within one manufacturer. Entries equal in
    // both compare as not less either way, so duplicates do not break the check.
    EXPECT_TRUE(std::is_sorted(rigs.begin(), rigs.end(), [](const RigModelEntry& a, const RigModelEntry& b) {
        return a.manufacturer < b.manufacturer || (a.manufacturer == b.manufacturer && a.name < b.name);
    }));
}

}  // namespace
}  // namespace quellmark

namespace quellmark {
namespace {

// The radio settings switch a station keyed through a COM port over to CAT
// on a running rigctld, and Test PTT keys the rig for its hold.
TEST_F(CatPtt, RadioSettingsSwitchToCatAndTestPttKeysTheRig) {
    fakes::SetupRig rig;  // keyed through COM2 of a fake port
    StationRadio cat;
    cat.ptt = CatThrough(rigctld.Address());
    RadioSetup setup(*rig.station, rig.settings, rig.lines,
                     [](const StationRadio& radio) { return std::make_unique<HamlibPtt>(radio.ptt); },
                     StationRadio{}, [&] { rig.log.push_back("rig PTT " + std::to_string(rigctld.Ptt())); });

    rig.log.clear();
    const PttTestResult result = setup.TestPtt(cat);
    EXPECT_TRUE(result.keyed) << result.text;
    EXPECT_EQ(rig.log, (std::vector<std::string>{"first: lines DTR=0 RTS=0", "first: close", "rig PTT 1",
                                                 "first: open COM2", "first: lines DTR=0 RTS=0"}));
    EXPECT_EQ(rigctld.Ptt(), 0);

    ASSERT_EQ(setup.Save(cat), "");
    EXPECT_FALSE(rig.first->open);
    EXPECT_TRUE(rig.boxes.shown.empty());
    rig.station->Button1Click();  // Tx ON
    EXPECT_EQ(rigctld.Ptt(), 1);
    EXPECT_FALSE(rig.first->Keyed());
    rig.station->Button1Click();  // Tx OFF
    EXPECT_EQ(rigctld.Ptt(), 0);
}

TEST(CatRadioSettingsWithoutRigctld, TestPttSaysWhyAndTheStationKeepsItsLine) {
    fakes::SetupRig rig;
    StationRadio cat;
    cat.ptt = CatThrough("localhost:" + std::to_string(Rigctld::FreePort()));
    RadioSetup setup(*rig.station, rig.settings, rig.lines,
                     [](const StationRadio& radio) { return std::make_unique<HamlibPtt>(radio.ptt); },
                     StationRadio{}, [] { ADD_FAILURE() << "nothing to hold"; });
    const PttTestResult result = setup.TestPtt(cat);
    EXPECT_FALSE(result.keyed);
    EXPECT_NE(result.text.find("Cannot key the transmitter through CAT (Hamlib rig model 2 on localhost:"),
              std::string::npos)
        << result.text;
    EXPECT_TRUE(rig.first->open);
}

}  // namespace
}  // namespace quellmark
