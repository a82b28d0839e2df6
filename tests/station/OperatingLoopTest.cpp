#include "station/OperatingLoop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <samplerate.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/FrameCheck.h"
#include "tests/operating/FakeClock.h"
#include "tests/station/StationRig.h"
#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"

namespace quellmark {
namespace {

using namespace std::chrono_literals;
using fakes::Utc;

class FakeOperatingViews final : public OperatingViews {
public:
    void ShowPeriod(const PeriodDisplay& display) override {
        utc = std::string(display.utc);
        secondsLeft = display.secondsLeft;
        own = display.own;
        armed = display.armed;
        clockText = std::string(display.clockText);
        clockGrade = display.clockGrade;
    }
    void ShowOnAir(bool on) override { onAir = on; }
    void AddPing(const Ping& ping, std::string_view file) override { pings.push_back({ping, std::string(file)}); }
    void WaterfallRowDrawn(UtcTime, bool) override { ++rows; }
    void ShowInputLevel(const InputLevel& level) override { levels.push_back(level); }
    void ShowMessageRow(const MessageRow& row, bool finished, bool ownCall, std::string_view file) override {
        if (finished) messageRows.push_back({std::string(row.Text()), ownCall, std::string(file)});
    }
    struct ShownRow {
        std::string text;
        bool ownCall;
        std::string file;
    };
    std::vector<ShownRow> messageRows;
    void ShowNotice(std::string_view text) override { notice = std::string(text); }

    std::string utc;
    int secondsLeft = -1;
    bool own = false;
    bool armed = false;
    std::string clockText;
    ClockGrade clockGrade = ClockGrade::Good;
    bool onAir = false;
    std::vector<std::pair<Ping, std::string>> pings;  // with the file it was heard in
    int rows = 0;
    std::vector<InputLevel> levels;
    std::string notice;
};

struct LoopRig {
    explicit LoopRig(OperatingChoices choices, UtcTime start = Utc(12, 0, 7.3), const std::string& config = "G4XYZ NONE",
                     DeviceLimits limits = fakes::StationRig::PatientLimits())
        : station(limits), clock(start) {
        station.StartWithConfig(config);
        loop = std::make_unique<OperatingLoop>(*station, station.views, shown, clock, log,
                                               station.dir.File("recordings"), choices);
    }
    ~LoopRig() { loop.reset(); }

    // Runs the window's ticks every 10 ms up to `until`.
    void RunUntil(UtcTime until) {
        while (clock.Now() < until) {
            clock.Advance(10ms);
            loop->Tick();
            station.Tick();
        }
    }
    // Opens a recording and lets the loop's ticks decode it to the end.
    std::string DecodeRecording(const std::string& path) {
        const std::string problem = loop->OpenRecording(path);
        for (int tick = 0; loop->DecodingRecording() && tick < 100000; ++tick) loop->Tick();
        return problem;
    }
    std::string Frames() const {
        const FrameStream& stream = station->Tx().Frames();
        return std::string(reinterpret_cast<const char*>(stream.characters.data()), stream.length);
    }
    std::vector<std::string> LogLines(std::string_view event) const {
        std::vector<std::string> lines;
        const std::string all = station.dir.Read("quellmark.log");
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find('\n', at);
            const std::string line = all.substr(at, end - at);
            if (line.compare(24, event.size() + 1, std::string(event) + " ") == 0) lines.push_back(line);
            at = end + 1;
        }
        return lines;
    }

    fakes::StationRig station;
    fakes::FakeClock clock;
    FakeOperatingViews shown;
    std::vector<std::string> logProblems;
    StationLog log{station.dir.File("quellmark.log"), [this](const std::string& p) { logProblems.push_back(p); }};
    std::unique_ptr<OperatingLoop> loop;
};

OperatingChoices Timed(int seconds, TxPeriod tx) {
    OperatingChoices choices;
    choices.timed = true;
    choices.periodSeconds = seconds;
    choices.txPeriod = tx;
    return choices;
}

TEST(OperatingLoop, ScheduledPeriodsSendWhatAManualStartSendsWithoutGrowingTheBuffer) {
    // What a manual "Tx ON" sends for the text.
    LoopRig manual(OperatingChoices{});
    manual.station.Type(TextView::Memo4, "cq de g4xyz");
    manual.loop->Button1Click();
    const std::string manualFrames = manual.Frames();

    LoopRig rig(Timed(15, TxPeriod::Second));
    rig.station.Type(TextView::Memo4, "cq de g4xyz");
    rig.loop->Button1Click();  // armed at 12:00:07.3, in the other station's period
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_TRUE(rig.shown.armed);
    for (int period = 0; period < 10; ++period) {
        const UtcTime own = Utc(12, 0, 15.0) + period * 30s;
        rig.RunUntil(own - 10ms);
        EXPECT_FALSE(rig.station->Transmitting()) << period;
        rig.RunUntil(own);
        ASSERT_TRUE(rig.station->Transmitting()) << period;
        EXPECT_TRUE(rig.shown.onAir);
        EXPECT_EQ(rig.Frames(), manualFrames) << period;
        rig.RunUntil(own + 15s - 10ms);
        EXPECT_TRUE(rig.station->Transmitting()) << period;
        rig.RunUntil(own + 15s);
        ASSERT_FALSE(rig.station->Transmitting()) << period;
        EXPECT_EQ(rig.station.Text(TextView::Memo4), "CQ DE G4XYZ") << period;
    }
    const std::vector<std::string> on = rig.LogLines("TX-ON");
    const std::vector<std::string> off = rig.LogLines("TX-OFF");
    ASSERT_EQ(on.size(), 10u);
    ASSERT_EQ(off.size(), 10u);
    EXPECT_EQ(on[0], "2026-12-16 12:00:15.000 TX-ON by=schedule period=15 tx=2nd frames=2 text=\"CQ DE G4XYZ\"");
    EXPECT_EQ(off[0], "2026-12-16 12:00:30.000 TX-OFF by=schedule");
    EXPECT_EQ(on[1].substr(0, 23), "2026-12-16 12:00:45.000");
}

TEST(OperatingLoop, TxOffDuringAScheduledPeriodStopsAtOnceAndDisarms) {
    LoopRig rig(Timed(15, TxPeriod::Second));
    rig.loop->Button1Click();
    rig.RunUntil(Utc(12, 0, 20.0));
    ASSERT_TRUE(rig.station->Transmitting());
    rig.loop->Button1Click();  // "Tx OFF"
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_FALSE(rig.loop->Armed());
    // This passes the own periods starting at 12:00:45 and 12:01:15, either of which would key the
    // station again if the schedule were still armed.
    rig.RunUntil(Utc(12, 1, 30.0));
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_EQ(rig.LogLines("TX-OFF").back(), "2026-12-16 12:00:20.000 TX-OFF by=operator");
}

// The log names what ended a transmission the schedule started, whatever
// the schedule itself would have done.
TEST(OperatingLoop, LogNamesAKeyingFailureAtAScheduledStart) {
    LoopRig rig(Timed(15, TxPeriod::Second), Utc(12, 0, 7.3), "G4XYZ COM1");
    rig.station.serial.failLines = true;
    rig.loop->Button1Click();
    rig.RunUntil(Utc(12, 0, 15.0));
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_EQ(rig.LogLines("TX-ON"), std::vector<std::string>{"2026-12-16 12:00:15.000 TX-ON by=schedule period=15 tx=2nd frames=1 text=\"\""});
    EXPECT_EQ(rig.LogLines("TX-OFF"), std::vector<std::string>{"2026-12-16 12:00:15.000 TX-OFF by=keying-failure"});
}

TEST(OperatingLoop, AScheduledStartWithoutAudioOutputKeysNothingAndDisarms) {
    LoopRig rig(Timed(15, TxPeriod::Second), Utc(12, 0, 7.3), "G4XYZ COM1");
    rig.station.output.failOpen = true;
    rig.loop->Button1Click();
    rig.RunUntil(Utc(12, 1, 0.0));
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_FALSE(rig.station.serial.Keyed());
    EXPECT_FALSE(rig.loop->Armed());
    EXPECT_EQ(rig.LogLines("TX-ON"), std::vector<std::string>{"2026-12-16 12:00:15.000 TX-ON by=schedule period=15 tx=2nd frames=1 text=\"\""});
    EXPECT_EQ(rig.LogLines("TX-OFF"), std::vector<std::string>{"2026-12-16 12:00:15.000 TX-OFF by=no-output"});
    EXPECT_EQ(rig.shown.notice, "Timed periods disarmed: the transmission could not start.");
    EXPECT_EQ(rig.station.output.opens, 1) << "one attempt, not one every own period";
}

TEST(OperatingLoop, LogNamesAnOutputLossInATimedPeriod) {
    using std::chrono::milliseconds;
    // Playback stall 100 ms, first buffer 300 ms; the rest patient.
    const DeviceLimits limits{milliseconds(60000), milliseconds(60000), milliseconds(60000),
                              milliseconds(100),   milliseconds(300),   milliseconds(60000)};
    LoopRig rig(Timed(15, TxPeriod::Second), Utc(12, 0, 7.3), "G4XYZ COM1", limits);
    rig.loop->Button1Click();
    rig.RunUntil(Utc(12, 0, 15.0));
    ASSERT_TRUE(rig.station->Transmitting());
    // The output never plays a buffer: the station's watch (on the steady
    // clock) ends the transmission.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.station->Transmitting() && std::chrono::steady_clock::now() < giveUp) {
        rig.station.Tick();
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_FALSE(rig.station->Transmitting());
    EXPECT_FALSE(rig.station.serial.Keyed());
    EXPECT_EQ(rig.LogLines("TX-OFF"), std::vector<std::string>{"2026-12-16 12:00:15.000 TX-OFF by=output-loss"});
}

// The limit is ten minutes from the last operator activity, not from the start. Without the call
// at 12:09:00 the transmission begun at 12:00:07.3 would end near 12:10:07; with it the end moves
// to 12:19:00, checked 20 ms to either side.
TEST(OperatingLoop, WatchdogStopsAnUnwatchedTransmissionButNotAWatchedOne) {
    LoopRig rig(OperatingChoices{});
    rig.loop->Button1Click();  // a continuous "Tx ON"
    rig.RunUntil(Utc(12, 9, 0.0));
    rig.loop->OperatorActivity();  // 12:09:00
    rig.RunUntil(Utc(12, 19, 0.0) - 20ms);
    EXPECT_TRUE(rig.station->Transmitting());
    rig.RunUntil(Utc(12, 19, 0.0) + 20ms);
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_NE(rig.shown.notice.find("watchdog"), std::string::npos);
    ASSERT_EQ(rig.LogLines("WATCHDOG").size(), 1u);
    EXPECT_NE(rig.LogLines("TX-OFF").back().find("by=watchdog"), std::string::npos);

    // An armed schedule is disarmed the same way.
    LoopRig timed(Timed(30, TxPeriod::First));
    timed.loop->Button1Click();
    // Ten minutes after the click is about 12:10:07, so the schedule is long disarmed here. The
    // run to 12:19:00 then crosses the start of the own period at 12:18:00 to show that it does
    // not come back.
    timed.RunUntil(Utc(12, 17, 30.0));
    EXPECT_FALSE(timed.loop->Armed());
    EXPECT_FALSE(timed.station->Transmitting());
    timed.RunUntil(Utc(12, 19, 0.0));
    EXPECT_FALSE(timed.station->Transmitting());
}

TEST(OperatingLoop, ATransmissionEndedByTheProgramsEndIsLogged) {
    LoopRig rig(Timed(15, TxPeriod::Second));
    rig.loop->Button1Click();
    rig.RunUntil(Utc(12, 0, 16.0));
    ASSERT_TRUE(rig.station->Transmitting());
    rig.station->Shutdown();  // the window closed, a signal, --exit-after
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_EQ(rig.LogLines("TX-OFF"), std::vector<std::string>{"2026-12-16 12:00:16.000 TX-OFF by=exit"});
    rig.station->Shutdown();
    EXPECT_EQ(rig.LogLines("TX-OFF").size(), 1u);
}

// The watchdog counts the time that passed, not what the UTC clock shows:
// stepped forward it does not stop a watched transmission at once, stepped
// back it does not give an unwatched one more time.
TEST(OperatingLoop, WatchdogIgnoresStepsOfTheUtcClock) {
    LoopRig rig(OperatingChoices{});
    rig.loop->Button1Click();  // 12:00:07.3, a continuous "Tx ON"
    rig.RunUntil(Utc(12, 2, 0.0));
    rig.clock.StepUtc(std::chrono::hours(1));
    rig.RunUntil(Utc(13, 2, 1.0));
    EXPECT_TRUE(rig.station->Transmitting());
    rig.clock.StepUtc(-std::chrono::hours(1) - std::chrono::minutes(3));  // 11:59:01
    // Ten minutes after the start is 12:07:07.3 on the stepped clock.
    rig.RunUntil(Utc(12, 7, 7.3) - 20ms);
    EXPECT_TRUE(rig.station->Transmitting());
    rig.RunUntil(Utc(12, 7, 7.3) + 20ms);
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_EQ(rig.LogLines("WATCHDOG").size(), 1u);
}

TEST(OperatingLoop, ShowsTheUtcClockAndTheSecondsLeftInTheOwnPeriod) {
    LoopRig rig(Timed(15, TxPeriod::Second));
    rig.RunUntil(Utc(12, 0, 16.2));
    EXPECT_EQ(rig.shown.utc, "12:00:16");
    // The own period runs from 12:00:15 to 12:00:30, so 13.8 s remain at 12:00:16.2 and 14 is
    // shown, while the clock text drops the fraction.
    EXPECT_EQ(rig.shown.secondsLeft, 14);
    EXPECT_TRUE(rig.shown.own);
}

// Plays the station's own transmission of `text` into a recording.
std::string RecordTransmission(const fakes::TempDirectory& dir, const std::string& text) {
    fakes::StationRig sender;
    sender.StartWithConfig("G4XYZ NONE");
    sender.Type(TextView::Memo4, text);
    sender->Button1Click();
    // Each finished block adds its samples to output.played, and the tick lets the sender carry on
    // with the next one.
    for (int block = 0; block < 40; ++block) {
        sender.output.FinishNext();
        sender.Tick();
    }
    // The ping's log line is later expected to carry this file name without its folder.
    const std::string path = dir.File("20261216_120030.wav");
    SF_INFO info{};
    info.samplerate = 11025;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_write_short(file, sender.output.played.data(), static_cast<sf_count_t>(sender.output.played.size()));
    sf_close(file);
    return path;
}

TEST(OperatingLoop, ARecordingDecodesIntoTheViewsAndPingListAndLeavesTheReceiverAsItWas) {
    LoopRig rig(OperatingChoices{});
    const std::string path = RecordTransmission(rig.station.dir, "hello world");
    const Receiver before = rig.station->Rx();
    ASSERT_EQ(rig.DecodeRecording(path), "");
    EXPECT_EQ(rig.station.Text(TextView::Memo2), "HELLO WORLD" + std::string(69, ' '));
    ASSERT_EQ(rig.shown.pings.size(), 1u);
    EXPECT_EQ(rig.shown.pings[0].second, "20261216_120030.wav") << "the row names the recording";
    const Ping& ping = rig.shown.pings[0].first;
    EXPECT_NE(ping.text.View().find("HELLO WO"), std::string::npos) << ping.text.View();
    EXPECT_GE(ping.frameCount, 2);
    EXPECT_NE(ping.frames.View().find("1RLD     6"), std::string::npos) << ping.frames.View();
    EXPECT_EQ(ping.frames.View().size(), 10u * static_cast<std::size_t>(std::min(ping.frameCount, 32)));
    EXPECT_GT(ping.peakDb, 0.0);  // a clean signal stands above the background
    EXPECT_EQ(rig.LogLines("PING").size(), 1u);
    EXPECT_NE(rig.LogLines("PING")[0].find("file=\"20261216_120030.wav\""), std::string::npos);
    const Receiver& after = rig.station->Rx();
    EXPECT_EQ(after.Validator().messageLine, before.Validator().messageLine);
    EXPECT_EQ(after.Channels().inSync, before.Channels().inSync);
    EXPECT_EQ(after.Analyser().columnMagnitudes, before.Analyser().columnMagnitudes);

    EXPECT_NE(rig.DecodeRecording(rig.station.dir.File("missing.wav")), "");
}

// The receive chain of File > Open recording is the one the operator chose:
// the station's line and duplicates are the tool's for the same file and
// receiver, with the sliders as set. At -10 and -4 dB only the enhanced
// receiver reads the message, so a station that decoded with the standard
// receiver whatever the choice shows nothing where the tool shows it all.
// The recording as a recorder would save it: 48000 samples/s, two equal
// channels of float samples (libsamplerate's converter).
std::string AsStereoFloat48k(const std::string& mono, const std::string& out) {
    SF_INFO in{};
    SNDFILE* source = sf_open(mono.c_str(), SFM_READ, &in);
    EXPECT_NE(source, nullptr);
    if (source == nullptr) return out;
    std::vector<float> samples(static_cast<std::size_t>(in.frames));
    sf_readf_float(source, samples.data(), in.frames);
    sf_close(source);
    const double ratio = 48000.0 / in.samplerate;
    std::vector<float> fast(static_cast<std::size_t>(static_cast<double>(samples.size()) * ratio) + 16);
    SRC_DATA data{};
    data.data_in = samples.data();
    data.input_frames = static_cast<long>(samples.size());
    data.data_out = fast.data();
    data.output_frames = static_cast<long>(fast.size());
    data.src_ratio = ratio;
    EXPECT_EQ(src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1), 0);
    std::vector<float> stereo(2 * static_cast<std::size_t>(data.output_frames_gen));
    for (std::size_t i = 0; i < stereo.size() / 2; ++i) stereo[2 * i] = stereo[2 * i + 1] = fast[i];
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* sink = sf_open(out.c_str(), SFM_WRITE, &info);
    EXPECT_NE(sink, nullptr);
    if (sink == nullptr) return out;
    sf_writef_float(sink, stereo.data(), data.output_frames_gen);
    sf_close(sink);
    return out;
}

TEST(OperatingLoop, ARecordingIsDecodedByTheChosenReceiverAsTheToolDecodesIt) {
    tooltest::ScratchDir dir;
    const std::string text = "CQ CQ DE QM1ABC QM1ABC K";
    ASSERT_EQ(tooltest::RunModem(dir, "encode --out " + (dir / "sent.wav") + " --text '" + text + "' --seconds 20")
                  .status,
              0);
    const struct {
        ReceiverChoice choice;
        const char* word;
    } receivers[] = {{ReceiverChoice::Standard, "standard"}, {ReceiverChoice::Enhanced, "enhanced"}};
    // The same reader in both: a recorder's 48 kHz stereo float file too.
    const struct {
        int snr;
        bool stereo48k;
    } files[] = {{-10, false}, {-4, false}, {-4, true}};
    for (const auto& file : files) {
        const int snr = file.snr;
        std::string heard = dir / ("heard" + std::to_string(snr) + ".wav");
        ASSERT_EQ(tooltest::RunModem(dir, "simulate --in " + (dir / "sent.wav") + " --out " + heard + " --snr " +
                                              std::to_string(snr) + " --seed 1")
                      .status,
                  0);
        if (file.stereo48k) heard = AsStereoFloat48k(heard, dir / "heard48k.wav");
        for (const auto& receiver : receivers) {
            SCOPED_TRACE(heard + ", " + receiver.word);
            const auto run =
                tooltest::RunModem(dir, "decode " + heard + " --json --background 6 --receiver " + receiver.word);
            ASSERT_EQ(run.status, 0) << run.err;
            const tooltest::Json tool = tooltest::Json::Parse(run.out);
            if (receiver.choice == ReceiverChoice::Enhanced) {
                ASSERT_EQ(tool["validated"].text, text + std::string(80 - text.size(), ' '));
            }

            LoopRig rig(OperatingChoices{});
            rig.station.views.trackBar2 = 6;
            rig.station->TrackBar2Change();
            rig.station->SetReceiver(receiver.choice);
            ASSERT_EQ(rig.DecodeRecording(heard), "");
            EXPECT_EQ(rig.station.Text(TextView::Memo2), tool["validated"].text);
            EXPECT_EQ(rig.station.Text(TextView::Memo5), tool["duplicates"].text);
            EXPECT_EQ(rig.station->EnhancedRx().Period(), 0) << "the station's own receiver has not run";
        }
    }
}

// The contact's calls reach the receiver through the station: at -8 dB the
// other station's frames are copied from its expected messages, and the log
// says which (the message row itself rests on the combined repetitions too).
TEST(OperatingLoop, CopiesOfTheContactsExpectedMessagesAreLoggedAsSuch) {
    tooltest::ScratchDir dir;
    const std::string sent = dir / "sent.wav", heard = dir / "heard.wav";
    ASSERT_EQ(tooltest::RunModem(dir, "encode --out " + sent + " --text 'PA3ABC G4XYZ 26 26' --seconds 10").status, 0);
    ASSERT_EQ(tooltest::RunModem(dir, "simulate --in " + sent + " --out " + heard + " --snr -8 --seed 11").status, 0);
    const auto copiesLogged = [&](bool expect, int& wrong) {
        LoopRig rig(OperatingChoices{});
        rig.station->SetReceiver(ReceiverChoice::Enhanced);
        if (expect) rig.station->ExpectFrom("PA3ABC", "G4XYZ", "");
        EXPECT_EQ(rig.DecodeRecording(heard), "");
        int copies = 0;
        for (const std::string& logged : rig.LogLines("FRAME")) {
            if (logged.find(" reading=expected") == std::string::npos) continue;
            ++copies;
            const bool right = logged.find("frame=\"0PA3ABC G") != std::string::npos ||
                               logged.find("frame=\"14XYZ 26 ") != std::string::npos ||
                               logged.find("frame=\"226      ") != std::string::npos;
            if (!right) ++wrong;
        }
        return copies;
    };
    int wrong = 0;
    EXPECT_GT(copiesLogged(true, wrong), 20);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(copiesLogged(false, wrong), 0) << "no calls, no copies";
}

// Every slot the enhanced receiver shows on the line is in the log: at -8 dB
// most of what it shows comes from the combined repetitions, whose FRAME
// lines say so.
TEST(OperatingLoop, EverySlotTheEnhancedReceiverShowsIsLogged) {
    tooltest::ScratchDir dir;
    const std::string sent = dir / "sent.wav", heard = dir / "heard.wav";
    const std::string text = "'CQ CQ DE QM1ABC QM1ABC K'";
    ASSERT_EQ(tooltest::RunModem(dir, "encode --out " + sent + " --text " + text + " --seconds 20").status, 0);
    ASSERT_EQ(tooltest::RunModem(dir, "simulate --in " + sent + " --out " + heard + " --snr -8 --seed 2").status, 0);
    LoopRig rig(OperatingChoices{});
    rig.station->SetReceiver(ReceiverChoice::Enhanced);
    ASSERT_EQ(rig.DecodeRecording(heard), "");
    const std::string line = rig.station.Text(TextView::Memo2);
    const std::vector<std::string> frames = rig.LogLines("FRAME");
    int shown = 0, combined = 0;
    for (const std::string& logged : frames) {
        EXPECT_NE(logged.find(" file=\"heard.wav\" frame=\""), std::string::npos) << logged;
        if (logged.find(" FRAME reading=combined file=") != std::string::npos) ++combined;
    }
    for (int s = 0; s < kMessageSlots && line.size() == 80; ++s) {
        const std::string payload = line.substr(static_cast<std::size_t>(s) * kPayloadLength, kPayloadLength);
        if (payload == std::string(kPayloadLength, ' ')) continue;
        ++shown;
        const std::string wanted = "frame=\"" + std::to_string(s) + payload;
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(),
                                [&](const std::string& logged) { return logged.find(wanted) != std::string::npos; }))
            << "slot " << s << " shows \"" << payload << "\"";
    }
    EXPECT_EQ(shown, 3) << line;
    EXPECT_GT(combined, 0);
}

// The recording's receiver starts from the line the views show: a slot the
// standard receiver shows filled stays as it is, the recording's frame for it
// is a duplicate, and only the free slot takes the recording's payload.
TEST(OperatingLoop, ARecordingStartsFromTheLineShown) {
    LoopRig rig(OperatingChoices{});
    const std::string hello = RecordTransmission(rig.station.dir, "hello world");
    fakes::TempDirectory other;
    const std::string cq = RecordTransmission(other, "cq cq de qm1abc qm1abc k");
    // The station itself hears the first transmission.
    SF_INFO info{};
    SNDFILE* file = sf_open(hello.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<std::int16_t> block(kBlockSize);
    while (sf_read_short(file, block.data(), kBlockSize) == kBlockSize) {
        ASSERT_TRUE(rig.station.input.Complete(block));
        rig.station.Tick();
    }
    sf_close(file);
    ASSERT_EQ(rig.station.Text(TextView::Memo2), "HELLO WORLD" + std::string(69, ' '));
    rig.station->Button5Click();
    ASSERT_EQ(rig.DecodeRecording(cq), "");
    EXPECT_EQ(rig.station.Text(TextView::Memo2), "HELLO WORLD     QM1ABC K" + std::string(56, ' '));
    const std::string duplicates = rig.station.Text(TextView::Memo5);
    EXPECT_NE(duplicates.find("CQ CQ DE\r\n"), std::string::npos) << duplicates;
    EXPECT_NE(duplicates.find(" QM1ABC \r\n"), std::string::npos) << duplicates;
}

TEST(OperatingLoop, ARecordingThatCannotBeWrittenIsReportedWithTheOtherFailures) {
    OperatingChoices choices;
    choices.save = SaveMode::All;
    LoopRig rig(choices);
    rig.station.dir.Write("recordings", "a file where the folder should be");
    std::array<std::int16_t, kBlockSize> block{};
    rig.loop->BlockReceived(block.data(), BlockReport{});
    ASSERT_EQ(rig.station.faults.reports.size(), 1u);
    EXPECT_NE(rig.station.faults.reports[0].find("recordings"), std::string::npos) << rig.station.faults.reports[0];
    EXPECT_EQ(rig.shown.notice, rig.station.faults.reports[0]);
}

TEST(OperatingLoop, WhatARecordingCarriedShowsAndIsLoggedAsAMessageRow) {
    LoopRig rig(OperatingChoices{});  // the station is G4XYZ
    const std::string path = RecordTransmission(rig.station.dir, "G4XYZ DE PA3ABC");
    ASSERT_EQ(rig.DecodeRecording(path), "");
    ASSERT_EQ(rig.shown.messageRows.size(), 1u);
    EXPECT_EQ(rig.shown.messageRows[0].text, "G4XYZ DE PA3ABC ");
    EXPECT_TRUE(rig.shown.messageRows[0].ownCall);
    EXPECT_EQ(rig.shown.messageRows[0].file, "20261216_120030.wav");
    const std::vector<std::string> logged = rig.LogLines("MESSAGE");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("file=\"20261216_120030.wav\" at=0.00 frames="), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("text=\"G4XYZ DE PA3ABC \""), std::string::npos) << logged[0];
}

// A FIFO (with no writer it would hold an open for good) and a directory are
// refused at once with the reason; nothing is decoded or logged.
TEST(OperatingLoop, ARecordingThatIsNoRegularFileIsRefusedAtOnce) {
    LoopRig rig(OperatingChoices{});
    const std::string fifo = rig.station.dir.File("pipe.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = rig.station.dir.File("folder.wav");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, folder}) {
        SCOPED_TRACE(path);
        auto opening = std::async(std::launch::async, [&] { return rig.loop->OpenRecording(path); });
        if (opening.wait_for(3s) != std::future_status::ready) {
            ADD_FAILURE() << "the open waits";
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets it go on
        }
        EXPECT_EQ(opening.get(), path + ": not a regular file");
        EXPECT_FALSE(rig.loop->DecodingRecording());
    }
    EXPECT_TRUE(rig.LogLines("FILE").empty());
}

// `copies` of the station's own transmission of HELLO WORLD, one after another.
std::string LongRecording(const fakes::TempDirectory& dir, int copies) {
    const std::string one = RecordTransmission(dir, "hello world");
    SF_INFO info{};
    SNDFILE* in = sf_open(one.c_str(), SFM_READ, &info);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames));
    sf_read_short(in, samples.data(), info.frames);
    sf_close(in);
    const std::string path = dir.File("long.wav");
    info.frames = 0;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(out, nullptr) << sf_strerror(nullptr);
    for (int c = 0; c < copies; ++c) sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
    return path;
}

// A long recording is decoded a bounded slice per tick, its progress shown,
// while the station's own capture is received between the slices.
TEST(OperatingLoop, ALongRecordingIsDecodedInSlicesWhileCaptureGoesOn) {
    LoopRig rig(OperatingChoices{});
    const std::string path = LongRecording(rig.station.dir, 20);  // 800 blocks, 2.5 min
    ASSERT_EQ(rig.loop->OpenRecording(path), "");
    EXPECT_TRUE(rig.loop->DecodingRecording());
    EXPECT_EQ(rig.shown.notice, "Decoding long.wav: 8 % (File > Cancel recording stops it).");
    int ticks = 0;
    std::uint32_t liveRead = rig.station->Ring().readCounter;
    while (rig.loop->DecodingRecording() && ticks < 1000) {
        ASSERT_TRUE(rig.station.input.CompleteWith(0));
        rig.station.Tick();
        EXPECT_EQ(rig.station->Ring().readCounter, ++liveRead) << "the live slot is received at once";
        rig.loop->Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 800 / 64) << "64 blocks a slice";
    EXPECT_EQ(rig.shown.notice, "long.wav decoded.");
    EXPECT_EQ(rig.station.Text(TextView::Memo2), "HELLO WORLD" + std::string(69, ' '));
    EXPECT_EQ(rig.shown.pings.size(), 20u);
}

// A recording is not opened while transmitting or armed; a transmission or an
// arming during a decode, and Cancel, stop it and say so.
TEST(OperatingLoop, ARecordingDecodesNeverWhileTransmittingOrArmedAndCancels) {
    LoopRig rig(OperatingChoices{});
    const std::string path = LongRecording(rig.station.dir, 20);
    const std::string refused = "Not while transmitting or with the schedule armed: press Tx OFF first.";
    rig.station.Type(TextView::Memo4, "cq");
    rig.loop->Button1Click();
    ASSERT_TRUE(rig.station->Transmitting());
    EXPECT_EQ(rig.loop->OpenRecording(path), refused);
    rig.loop->Button1Click();
    rig.loop->SetTimed(true);
    rig.loop->SetArmed(true);
    ASSERT_TRUE(rig.loop->Armed());
    EXPECT_EQ(rig.loop->OpenRecording(path), refused);
    rig.loop->SetArmed(false);
    rig.loop->SetTimed(false);
    EXPECT_TRUE(rig.LogLines("FILE").empty());

    const struct {
        const char* what;
        std::function<void()> act;
        const char* notice;
    } stops[] = {
        {"Tx ON", [&] { rig.loop->Button1Click(); }, "Decoding long.wav stopped: transmitting."},
        {"armed", [&] { rig.loop->SetTimed(true); rig.loop->SetArmed(true); },
         "Decoding long.wav stopped: the schedule is armed."},
        {"cancel", [&] { rig.loop->CancelRecording(); }, "Decoding long.wav cancelled."},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.what);
        ASSERT_EQ(rig.loop->OpenRecording(path), "");
        EXPECT_NE(rig.loop->OpenRecording(path), "") << "one recording at a time";
        rig.loop->Tick();
        stop.act();
        EXPECT_FALSE(rig.loop->DecodingRecording());
        EXPECT_EQ(rig.shown.notice, stop.notice);
        const std::size_t frames = rig.LogLines("FRAME").size();
        rig.loop->Tick();
        EXPECT_EQ(rig.LogLines("FRAME").size(), frames) << "nothing more is decoded";
        if (rig.loop->Armed()) rig.loop->SetArmed(false);
        rig.loop->SetTimed(false);
        if (rig.station->Transmitting()) rig.loop->Button1Click();
    }
}

// The partner's frames of `text`, as a receiver reports them in one block.
std::string FramesOf(std::string text) {
    text.resize(80, ' ');
    std::string frames;
    for (std::size_t slot = 0; slot < 10 && text.find_first_not_of(' ', slot * 8) != std::string::npos; ++slot) {
        std::array<std::uint8_t, 10> frame{};
        frame[0] = static_cast<std::uint8_t>('0' + slot);
        for (std::size_t i = 0; i < 8; ++i) frame[1 + i] = static_cast<std::uint8_t>(text[slot * 8 + i]);
        frame[9] = FrameCheck(frame.data());
        frames.append(reinterpret_cast<const char*>(frame.data()), frame.size());
    }
    return frames;
}

TEST(OperatingLoop, TheSequencerSendsWhatTheEvidenceCallsForAndStopsWhenTheContactIsOver) {
    LoopRig rig(Timed(15, TxPeriod::Second), Utc(12, 0, 1.0));  // G4XYZ, sending in the 2nd periods
    ContactChoices choices;
    choices.autoSequence = true;
    choices.seventyThreePeriods = 1;
    ContactSession contact("G4XYZ", choices);
    contact.SetDxCall("PA3ABC", Utc(12, 0, 0.0));
    rig.loop->AttachContact(&contact);
    rig.station.Type(TextView::Memo4, "PA3ABC G4XYZ");  // the operator answered with the calls
    // The partner's report, heard in its own period.
    const std::string frames = FramesOf("G4XYZ PA3ABC 26 26");
    BlockReport heard;
    heard.carrier = true;
    heard.frames = frames;
    rig.loop->BlockReceived(std::array<std::int16_t, kBlockSize>{}.data(), heard);
    rig.loop->Button1Click();  // arm
    rig.RunUntil(Utc(12, 0, 16.0));
    ASSERT_TRUE(rig.station->Transmitting());
    EXPECT_EQ(rig.LogLines("TX-ON").back(),
              "2026-12-16 12:00:15.000 TX-ON by=sequencer period=15 tx=2nd frames=3 text=\"PA3ABC G4XYZ R26 R26\"");
    rig.RunUntil(Utc(12, 0, 31.0));
    const std::string rogers = FramesOf("RRRR RRRR PA3ABC");
    heard.frames = rogers;
    rig.loop->BlockReceived(std::array<std::int16_t, kBlockSize>{}.data(), heard);
    rig.RunUntil(Utc(12, 0, 46.0));
    EXPECT_NE(rig.LogLines("TX-ON").back().find("text=\"73 G4XYZ\""), std::string::npos) << rig.LogLines("TX-ON").back();
    rig.RunUntil(Utc(12, 1, 16.0));
    // One 73 period was asked for: the next own period stops the schedule.
    EXPECT_FALSE(rig.station->Transmitting());
    EXPECT_FALSE(rig.loop->Armed());
    EXPECT_NE(rig.shown.notice.find("contact with PA3ABC complete"), std::string::npos) << rig.shown.notice;
    EXPECT_EQ(rig.LogLines("SCHEDULE").back().find("state=disarmed-by-sequencer") != std::string::npos, true);
    EXPECT_EQ(contact.Tracker().State(), ContactState::Complete);
}

// A receiver that estimates the frequency offset has it logged with each
// ping and message (df, whole Hz), from the blocks that validated frames;
// one that makes no estimate (the standard receiver) logs no df.
TEST(OperatingLoop, PingAndMessageLinesSayHowFarOffTheyWereHeard) {
    LoopRig rig(OperatingChoices{});  // 12:00:07.3, in the span from 12:00:00
    const std::string frames = FramesOf("CQ DE PA3ABC JO22");
    const std::array<std::int16_t, kBlockSize> block{};
    BlockReport heard;
    heard.carrier = true;
    heard.offsetHz = -180.0;  // the search moved from here ...
    rig.loop->BlockReceived(block.data(), heard);
    heard.frames = frames;
    heard.offsetHz = 312.6;  // ... to where the frames were read
    rig.loop->BlockReceived(block.data(), heard);
    heard.frames = {};
    heard.offsetHz = 250.0;  // a later block without frames does not count
    rig.loop->BlockReceived(block.data(), heard);
    rig.loop->BlockReceived(block.data(), BlockReport{});  // the ping ends
    BlockReport standard;
    standard.carrier = true;
    standard.frames = frames;
    rig.loop->BlockReceived(block.data(), standard);
    rig.loop->BlockReceived(block.data(), BlockReport{});
    rig.clock.Advance(Utc(12, 0, 31.0) - rig.clock.Now());
    rig.loop->BlockReceived(block.data(), BlockReport{});  // the next span: the row is logged

    const auto pings = rig.LogLines("PING");
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_NE(pings[0].find(" df=313 frames=3 "), std::string::npos) << pings[0];
    EXPECT_EQ(pings[1].find("df="), std::string::npos) << pings[1];
    ASSERT_EQ(rig.shown.pings.size(), 2u);
    EXPECT_EQ(rig.shown.pings[0].first.offsetHz, 312.6);
    EXPECT_FALSE(rig.shown.pings[1].first.offsetHz.has_value());
    const auto messages = rig.LogLines("MESSAGE");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(" df=313 text="), std::string::npos) << messages[0];
}

// The meter is fed from the capture blocks the station hands on.
TEST(OperatingLoop, EachCaptureBlocksLevelIsShown) {
    LoopRig rig(OperatingChoices{});
    std::vector<std::int16_t> block(kBlockSize, 0);
    for (std::size_t i = 0; i < block.size(); i += 2) block[i] = 3277;  // -20 dBFS peak
    rig.loop->BlockReceived(block.data(), BlockReport{});
    ASSERT_EQ(rig.shown.levels.size(), 1u);
    EXPECT_NEAR(rig.shown.levels[0].peakDbfs, -20.0, 0.01);
    EXPECT_NEAR(rig.shown.levels[0].rmsDbfs, -23.0, 0.02);
    EXPECT_FALSE(rig.shown.levels[0].clipped);
    block[7] = 32767;
    rig.loop->BlockReceived(block.data(), BlockReport{});
    ASSERT_EQ(rig.shown.levels.size(), 2u);
    EXPECT_TRUE(rig.shown.levels[1].clipped);
}

TEST(OperatingLoop, ShowsTheClocksHealthAndWarnsWhenArmedOnABadClock) {
    LoopRig rig(Timed(15, TxPeriod::Second));
    rig.RunUntil(Utc(12, 0, 8.0));
    EXPECT_EQ(rig.shown.clockText, "clock +-0.005 s");
    EXPECT_EQ(rig.shown.clockGrade, ClockGrade::Good);
    rig.clock.SetSynchronisation({true, false, 0});
    rig.loop->Button1Click();  // arms all the same
    EXPECT_TRUE(rig.loop->Armed());
    EXPECT_NE(rig.shown.notice.find("clock not synchronised"), std::string::npos) << rig.shown.notice;
    rig.RunUntil(Utc(12, 0, 19.0));
    EXPECT_EQ(rig.shown.clockGrade, ClockGrade::Poor);
}

// A kept period recording has its facts beside it: the period's start, the
// rate, the station, the receiver, the pings and the message row of that
// period only; a period not kept leaves none.
TEST(OperatingLoop, AKeptRecordingHasItsFactsBesideIt) {
    OperatingChoices choices;
    choices.save = SaveMode::Pinged;
    LoopRig rig(choices);  // 12:00:07.3, in the span from 12:00:00
    const std::string frames = FramesOf("CQ DE PA3ABC JO22");
    BlockReport heard;
    heard.carrier = true;
    heard.frames = frames;
    const std::array<std::int16_t, kBlockSize> block{};
    for (int i = 0; i < 3; ++i) {
        rig.clock.Advance(186ms);
        rig.loop->BlockReceived(block.data(), heard);
    }
    rig.clock.Advance(186ms);
    rig.loop->BlockReceived(block.data(), BlockReport{});  // the ping ends
    rig.clock.Advance(Utc(12, 0, 31.0) - rig.clock.Now());
    rig.loop->BlockReceived(block.data(), BlockReport{});  // the next span: the recording is kept
    rig.clock.Advance(Utc(12, 1, 1.0) - rig.clock.Now());
    rig.loop->BlockReceived(block.data(), BlockReport{});  // a span without a ping: not kept

    const std::string folder = rig.station.dir.File("recordings");
    ASSERT_TRUE(std::filesystem::exists(folder + "/20261216_120000.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/20261216_120030.json"));
    const tooltest::Json facts = tooltest::Json::Parse(rig.station.dir.Read("recordings/20261216_120000.json"));
    EXPECT_EQ(facts["start"].text, "2026-12-16 12:00:00.000");
    EXPECT_EQ(facts["sample_rate"].number, 11025);
    EXPECT_EQ(facts["dial_hz"].kind, tooltest::Json::Kind::Null);
    EXPECT_EQ(facts["my_call"].text, "G4XYZ");
    EXPECT_EQ(facts["receiver"].text, "standard");
    ASSERT_EQ(facts["pings"].items.size(), 1u);
    const tooltest::Json& ping = facts["pings"].items[0];
    EXPECT_GT(ping["offset_s"].number, 6.9);
    EXPECT_LT(ping["offset_s"].number, 7.6);
    EXPECT_NEAR(ping["duration_s"].number, 3 * 0.186, 0.01);
    EXPECT_EQ(ping["frames"].items.size(), 3u * frames.size() / 10);
    ASSERT_EQ(facts["messages"].items.size(), 1u);
    EXPECT_EQ(facts["messages"].items[0]["text"].text, "CQ DE PA3ABC JO22       ");
    EXPECT_EQ(facts["messages"].items[0]["pings"].number, 1);
}

// A ping that runs across a period boundary is in the facts of the
// recording it ended in, from before that recording's start.
TEST(OperatingLoop, APingAcrossAPeriodBoundaryIsInTheFactsItEndedIn) {
    OperatingChoices choices;
    choices.save = SaveMode::Pinged;
    LoopRig rig(choices);
    const std::string frames = FramesOf("CQ DE PA3ABC JO22");  // the report's view points into it
    BlockReport heard;
    heard.carrier = true;
    heard.frames = frames;
    const std::array<std::int16_t, kBlockSize> block{};
    rig.clock.Advance(Utc(12, 0, 29.6) - rig.clock.Now());
    rig.loop->BlockReceived(block.data(), BlockReport{});
    for (int i = 0; i < 4; ++i) {  // 12:00:29.6 to 12:00:30.4
        rig.clock.Advance(186ms);
        rig.loop->BlockReceived(block.data(), heard);
    }
    rig.clock.Advance(186ms);
    rig.loop->BlockReceived(block.data(), BlockReport{});  // the ping ends
    rig.clock.Advance(Utc(12, 1, 1.0) - rig.clock.Now());
    rig.loop->BlockReceived(block.data(), BlockReport{});  // the next span: the recording is kept

    ASSERT_TRUE(std::filesystem::exists(rig.station.dir.File("recordings/20261216_120030.json")));
    const tooltest::Json facts = tooltest::Json::Parse(rig.station.dir.Read("recordings/20261216_120030.json"));
    ASSERT_EQ(facts["pings"].items.size(), 1u);
    EXPECT_LT(facts["pings"].items[0]["offset_s"].number, 0.0);
    EXPECT_GT(facts["pings"].items[0]["offset_s"].number, -0.6);
}

// File > Open recording reads a recording's facts when they lie beside it
// and says on which dial it was made.
TEST(OperatingLoop, OpeningARecordingShowsTheDialItWasMadeOn) {
    LoopRig rig(OperatingChoices{});
    const std::string path = RecordTransmission(rig.station.dir, "G4XYZ DE PA3ABC");
    RecordingFacts facts;
    facts.start = Utc(12, 0, 30.0);
    facts.dialHz = 144'370'000;
    facts.mode = "USB";
    ASSERT_EQ(WriteRecordingFacts(path, facts), "");
    ASSERT_EQ(rig.DecodeRecording(path), "");
    EXPECT_EQ(rig.shown.notice, "20261216_120030.wav decoded (recorded on 144.370000 MHz USB).");
    ASSERT_EQ(rig.LogLines("FILE").size(), 1u);
    EXPECT_NE(rig.LogLines("FILE")[0].find("recorded=\"2026-12-16 12:00:30.000\" dial_mhz=\"144.370000\" mode=\"USB\""),
              std::string::npos)
        << rig.LogLines("FILE")[0];

    LoopRig plain(OperatingChoices{});  // no facts file: as before
    const std::string bare = RecordTransmission(plain.station.dir, "G4XYZ DE PA3ABC");
    ASSERT_EQ(plain.DecodeRecording(bare), "");
    EXPECT_EQ(plain.shown.notice, "20261216_120030.wav decoded.");
}

}  // namespace
}  // namespace quellmark
