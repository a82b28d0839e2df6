/*
 * Drives timed and manual transmitting, and records what is heard between transmissions. Tick
 * polls the schedule and the watchdog, and their decisions reach the station as presses of its
 * transmit button; the station calls back as its observer, and those callbacks write the TX-ON and
 * TX-OFF lines. Received blocks pass through ping detection, message collection and the recorder,
 * ending as log lines, display rows and a facts file beside a kept recording. A recording opened
 * from disk takes a parallel path with its own receiver and detectors, decoded in short slices
 * from Tick. Starting to transmit or arming the schedule ends such a decode, and Finish must be
 * called to flush what is still pending at exit.
 */
#include "station/OperatingLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "station/operating/RecordingReader.h"
#include "station/operating/AdifRecord.h"
#include "station/operating/ReportMeasures.h"
#include "station/operating/UtcText.h"

namespace quellmark {

namespace {

using namespace std::chrono_literals;

// One receive block, as a time.
constexpr Duration kBlockDuration = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kBlockSeconds));

// The log's word for a cause (the `by=` of TX-ON and TX-OFF).
std::string_view CauseWord(TxCause cause) {
    switch (cause) {
        case TxCause::Operator: return "operator";
        case TxCause::Schedule: return "schedule";
        case TxCause::Watchdog: return "watchdog";
        case TxCause::KeyingFailure: return "keying-failure";
        case TxCause::OutputLoss: return "output-loss";
        case TxCause::NoOutput: return "no-output";
        case TxCause::RadioSettings: return "radio-settings";
        case TxCause::Exit: return "exit";
        case TxCause::Sequencer: return "sequencer";
        case TxCause::Halt: return "halt";
        case TxCause::Network: return "network";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // still warn when a new cause lacks its word.
    return "operator";
}

}  // namespace

// The station, the views, the clock and the log are held by reference, so they must outlive this
// object; the destructor still calls the station to unregister.
OperatingLoop::OperatingLoop(Station& station, OperatorViews& views, OperatingViews& shown, const Clock& clock,
                             StationLog& log, std::string recordingsFolder, const OperatingChoices& choices)
    : station_(station),
      views_(views),
      shown_(shown),
      clock_(clock),
      log_(log),
      choices_(choices),
      schedule_(choices.periodSeconds, choices.txPeriod),
      watchdog_(std::chrono::minutes(choices.watchdogMinutes)),
      pings_(kBlockDuration),
      messages_([this](const MessageRow& row, PeriodMessages::Change change) { MessageRowChanged(row, change, {}); }),
      recorder_(std::move(recordingsFolder), choices.save,
                [this](const std::string& problem) {
                    // On the notice line, and with the other failures on
                    // standard error and in the log.
                    shown_.ShowNotice(problem);
                    station_.Faults().Report(problem);
                }) {
    station_.SetObserver(this);
    periodPings_.reserve(kFactsPings);
    // The capacity doubles as the limit: MessageRowChanged adds a row only while the size is below
    // it. Without this reserve the capacity would start at zero and no row would reach the facts
    // file.
    periodRows_.reserve(4);
    // The listener fills the facts from periodPings_ and periodRows_, so whatever ends a period in
    // the recorder must come after the last pings and rows are added and before the lists are
    // cleared.
    recorder_.SetKeptListener([this](const std::string& path, UtcTime periodStart) { WriteFacts(path, periodStart); });
    LogLine line(clock_.Now(), "SCHEDULE");
    line.Word("timed", choices_.timed ? "on" : "off")
        .Number("period", choices_.periodSeconds)
        .Word("tx", TxPeriodWord(choices_.txPeriod))
        .Word("save", SaveModeWord(choices_.save))
        .Number("watchdog_minutes", choices_.watchdogMinutes);
    log_.Append(line);
}

// A recording being decoded, slice by slice.
struct OperatingLoop::RecordingDecode {
    // The file gets its own receiver, ping detector and message collector, so that its frames
    // don't mix with those of live reception, which keeps its state in the loop's own members.
    RecordingReader reader;
    std::string name;
    std::string recordedOn;  // from its facts file: "on 144.370000 MHz USB", or empty
    std::unique_ptr<BlockReceiver> receiver;
    PingDetector pings{kBlockDuration};
    std::unique_ptr<PeriodMessages> messages;
    std::array<std::int16_t, kBlockSize> block{};
    UtcTime at{};  // times into the file are kept as times since the epoch
    std::int64_t done = 0;
    // Minus one differs from every real percentage, so that even 0 % is shown the first time.
    int shownPercent = -1;
};

// Only the observer link is undone here. Pending pings and rows are not flushed, which is why
// Finish has to run first.
OperatingLoop::~OperatingLoop() { station_.SetObserver(nullptr); }

// The order matters: the open ping and the unfinished rows are reported first, because reporting
// adds them to the lists from which a kept recording's facts are written when the recorder ends
// its period.
void OperatingLoop::Finish() {
    if (recording_) EndRecording("Decoding " + recording_->name + " stopped: the program ends.");
    if (const Ping* ping = pings_.Finish()) ReportPing(*ping, {}, 0);
    messages_.Finish();
    recorder_.EndPeriod();
}

// Shown as the row grows; logged once its period is over.
void OperatingLoop::MessageRowChanged(const MessageRow& row, PeriodMessages::Change change, std::string_view file) {
    const bool finished = change == PeriodMessages::Change::Finished;
    // An empty `file` marks live reception throughout this class. Rows from a recording are shown
    // and logged, but they reach neither the contact in progress nor the facts of the current
    // period.
    shown_.ShowMessageRow(row, finished, HoldsWord(row.Text(), station_.Config().Callsign()), file);
    if (contact_ != nullptr && file.empty()) contact_->RowChanged(row);
    if (rowListener_) rowListener_(row, change, file);
    if (finished && file.empty() && choices_.save != SaveMode::None && periodRows_.size() < periodRows_.capacity())
        periodRows_.push_back({row.start, std::string(row.Text()), row.frames, row.pings, row.strongestDb});
    if (!finished) return;
    LogLine line(clock_.Now(), "MESSAGE");
    if (!file.empty()) {
        // Times within a recording count from the epoch, so the time since the epoch is the offset
        // into the file in seconds: a row 12.5 s in is logged as at 12.50.
        line.Text("file", file).Fixed("at", std::chrono::duration<double>(row.start.time_since_epoch()).count(), 2);
    } else {
        line.Text("period", FormatUtcClock(row.start).View());
    }
    line.Number("frames", row.frames).Number("pings", row.pings).Fixed("peak_db", row.strongestDb, 1);
    if (row.offsetHz) line.Number("df", std::lround(*row.offsetHz));
    if (const int copied = ExpectedOnlySlots(row); copied > 0) line.Number("expected_slots", copied);
    line.Text("text", row.Text());
    log_.Append(line);
}

void OperatingLoop::LogSchedule(std::string_view what) {
    LogLine line(clock_.Now(), "SCHEDULE");
    line.Word("state", what).Number("period", schedule_.PeriodSeconds()).Word("tx", TxPeriodWord(schedule_.Tx()));
    log_.Append(line);
}

// The schedule and the watchdog press "Tx ON"/"Tx OFF" as the operator would,
// giving their cause; the station's observer calls log the switch with it.
void OperatingLoop::Perform(ScheduleAction action, TxCause cause) {
    // The button press switches between transmitting and receiving, so an action is carried out
    // only when the station is in the opposite state. Otherwise a repeated start would end the
    // transmission.
    if (action == ScheduleAction::StartTransmit && !station_.Transmitting()) {
        if (cause == TxCause::Schedule && contact_ != nullptr) {
            // Only a start due by the schedule consults the contact. It may end the sequence,
            // which disarms the schedule without transmitting, or name a message to put in the
            // buffer. Message 0 leaves the buffer as the operator wrote it.
            const SequencerStep step = contact_->NextPeriod();
            if (step.stop) {
                schedule_.Disarm();
                LogSchedule("disarmed-by-sequencer");
                shown_.ShowNotice(step.why);
                ShowPeriod(clock_.Now(), true);
                return;
            }
            if (step.message > 0) {
                views_.SelectAll(TextView::Memo4);
                views_.InsertText(TextView::Memo4, contact_->Message(step.message));
                cause = TxCause::Sequencer;
            }
        }
        // The buffer is read before and after the press, because the station pads it on starting.
        // The first copy is what gets restored, the second is how the stop recognises that nobody
        // has edited the text since.
        operatorText_ = views_.Text(TextView::Memo4);
        station_.PressTxButton(cause);
        paddedText_ = views_.Text(TextView::Memo4);
        // A start the station had to take back (no audio output, or the PTT
        // could not be keyed) is not retried every period: the schedule is
        // disarmed, and the notice line says so.
        if (!station_.Transmitting() && schedule_.Armed()) {
            schedule_.Disarm();
            LogSchedule("disarmed-after-failed-start");
            shown_.ShowNotice("Timed periods disarmed: the transmission could not start.");
        }
    } else if (action == ScheduleAction::StopTransmit && station_.Transmitting()) {
        station_.PressTxButton(cause);
        // The schedule's own padding is taken back unless the operator has
        // changed the buffer meanwhile, so that it does not grow by eight
        // spaces every period; what was sent is what a manual start sends.
        if (views_.Text(TextView::Memo4) == paddedText_) {
            views_.SelectAll(TextView::Memo4);
            views_.InsertText(TextView::Memo4, operatorText_);
        }
    }
}

void OperatingLoop::Arm(UtcTime now) {
    if (recording_) EndRecording("Decoding " + recording_->name + " stopped: the schedule is armed.");
    // Started before any transmission, so that TransmitStarted finds it running and the limit
    // counts from the arming. The steady clock keeps a correction of UTC from shortening or
    // stretching it.
    watchdog_.Start(clock_.Steady());
    // The action is only carried out below, after the log line, so that "armed" precedes the TX-ON
    // it may cause.
    const ScheduleAction action = schedule_.Arm(now);
    LogSchedule("armed");
    // A warning, not a refusal: the operator may know better.
    clockHealth_ = JudgeClock(clock_.Synchronisation());
    if (clockHealth_.grade == ClockGrade::Poor) {
        shown_.ShowNotice("Timed periods armed, but the " + clockHealth_.text +
                          ": periods need the clock within a second of UTC.");
    }
    Perform(action, TxCause::Schedule);
    ShowPeriod(now, true);
}

void OperatingLoop::Disarm(TxCause cause) {
    const ScheduleAction action = schedule_.Disarm();
    LogSchedule(cause == TxCause::Watchdog ? "disarmed-by-watchdog" : "disarmed");
    Perform(action, cause);
    // While a transmission goes on, the watchdog must keep guarding it; TransmitStopped then ends
    // the watch, as the schedule is no longer armed.
    if (!station_.Transmitting()) watchdog_.Stop();
    ShowPeriod(clock_.Now(), true);
}

// One button serves both modes. Timed, unarmed and receiving, it arms the schedule; armed and
// transmitting, it disarms and stops. With no schedule armed it is otherwise a plain switch, which
// also stops a manual transmission in timed mode.
void OperatingLoop::Button1Click() {
    const UtcTime now = clock_.Now();
    watchdog_.Touch(clock_.Steady());
    if (choices_.timed && !schedule_.Armed() && !station_.Transmitting()) {
        Arm(now);
    } else if (schedule_.Armed() && station_.Transmitting()) {
        Disarm(TxCause::Operator);
    } else if (!schedule_.Armed()) {
        station_.PressTxButton(TxCause::Operator);
    }
    // Armed and receiving: "Tx ON" keeps the schedule armed.
}

void OperatingLoop::Halt(TxCause cause) {
    if (schedule_.Armed()) {
        // The returned action is dropped, because the code below stops any transmission, whether
        // the schedule or the operator started it. Disarming comes first so that TransmitStopped
        // sees an unarmed schedule and stops the watchdog.
        schedule_.Disarm();
        LogSchedule(cause == TxCause::Network ? "disarmed-by-network" : "disarmed-by-halt");
    }
    if (station_.Transmitting()) {
        station_.SetTransmitting(false, cause);
        // As at a scheduled stop, the schedule's padding is taken back.
        if (!paddedText_.empty() && views_.Text(TextView::Memo4) == paddedText_) {
            views_.SelectAll(TextView::Memo4);
            views_.InsertText(TextView::Memo4, operatorText_);
        }
    }
    watchdog_.Stop();
    ShowPeriod(clock_.Now(), true);
}

void OperatingLoop::SetArmed(bool armed) {
    const UtcTime now = clock_.Now();
    watchdog_.Touch(clock_.Steady());
    // A request to arm while untimed or transmitting is ignored without a notice; asking for the
    // state already in force changes nothing but still counts as operator activity.
    if (armed && !schedule_.Armed() && choices_.timed && !station_.Transmitting()) Arm(now);
    if (!armed && schedule_.Armed()) Disarm(TxCause::Operator);
}

void OperatingLoop::SetTimed(bool timed) {
    OperatorActivity();
    if (timed == choices_.timed) return;
    choices_.timed = timed;
    // Tick polls the schedule only in timed mode, so a schedule left armed here would no longer
    // get its stop at the end of a period.
    if (!timed && schedule_.Armed()) Disarm(TxCause::Operator);
    LogSchedule(timed ? "timed-on" : "timed-off");
    ShowPeriod(clock_.Now(), true);
}

void OperatingLoop::SetPeriodSeconds(int seconds) {
    OperatorActivity();
    choices_.periodSeconds = seconds;
    // The schedule is told the present time along with the new length, and the log word below
    // depends on whether it is armed: an armed one is logged as changing from the next boundary.
    schedule_.SetPeriodSeconds(seconds, clock_.Now());
    LogSchedule(schedule_.Armed() ? "period-from-next-boundary" : "period");
    ShowPeriod(clock_.Now(), true);
}

void OperatingLoop::SetTxPeriod(TxPeriod txPeriod) {
    OperatorActivity();
    choices_.txPeriod = txPeriod;
    schedule_.SetTxPeriod(txPeriod, clock_.Now());
    LogSchedule(schedule_.Armed() ? "tx-from-next-boundary" : "tx");
    ShowPeriod(clock_.Now(), true);
}

void OperatingLoop::SetSaveMode(SaveMode mode) {
    OperatorActivity();
    choices_.save = mode;
    recorder_.SetMode(mode);
    LogLine line(clock_.Now(), "SCHEDULE");
    line.Word("save", SaveModeWord(mode));
    log_.Append(line);
}

void OperatingLoop::OperatorActivity() { watchdog_.Touch(clock_.Steady()); }

void OperatingLoop::Tick() {
    // One reading of UTC serves the contact, the schedule and the display, so that they agree on
    // the period within a tick.
    const UtcTime now = clock_.Now();
    if (contact_ != nullptr) contact_->Tick(now);
    ReadDial();
    if (choices_.timed) Perform(schedule_.Poll(now), TxCause::Schedule);
    if (watchdog_.Expired(clock_.Steady())) {
        LogLine line(now, "WATCHDOG");
        line.Number("minutes", choices_.watchdogMinutes).Word("stopped", schedule_.Armed() ? "schedule" : "transmit");
        log_.Append(line);
        // Disarming also stops a transmission that the schedule has under way. The direct press is
        // for a manual one, where there is no schedule to disarm.
        if (schedule_.Armed()) {
            Disarm(TxCause::Watchdog);
        } else if (station_.Transmitting()) {
            station_.PressTxButton(TxCause::Watchdog);
        }
        // Stopped explicitly, since the schedule may have been armed but receiving, with no
        // transmission to end. Otherwise later ticks could report the same expiry again.
        watchdog_.Stop();
        shown_.ShowNotice("Transmit watchdog: no operator activity for " + std::to_string(choices_.watchdogMinutes) +
                          " minutes, transmitting stopped.");
    }
    ShowPeriod(now, false);
    // Decoding comes last, so that a start or stop due in this tick does not wait for a slice of a
    // recording.
    if (recording_) DecodeRecordingSlice();
}

void OperatingLoop::ShowPeriod(UtcTime now, bool force) {
    const long long second = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    // Ticks come many times a second but the display changes once a second. Callers pass `force`
    // after a change of state, which must show at once.
    if (second == shownSecond_ && !force) return;
    shownSecond_ = second;
    const PeriodPosition position = schedule_.PositionAt(now);
    const UtcClockText clock = FormatUtcClock(now);
    PeriodDisplay display;
    display.utc = clock.View();
    // Rounded up, so that a period with 12.3 s left shows 13, and 1 stays until the period is
    // really over.
    display.secondsLeft =
        static_cast<int>(std::chrono::ceil<std::chrono::seconds>(position.end - now).count());
    display.own = position.own;
    display.timed = choices_.timed;
    display.armed = schedule_.Armed();
    display.periodSeconds = schedule_.PeriodSeconds();
    // The kernel is asked every ten seconds, not every second.
    if (second - clockCheckedSecond_ >= 10 || clockHealth_.text.empty()) {
        clockCheckedSecond_ = second;
        clockHealth_ = JudgeClock(clock_.Synchronisation());
    }
    display.clockGrade = clockHealth_.grade;
    display.clockText = clockHealth_.text;
    shown_.ShowPeriod(display);
}

// Every few seconds while receiving: the rig's dial as CAT last told it,
// shown with its age, and kept for the contact's log.
void OperatingLoop::ReadDial() {
    constexpr auto kEvery = std::chrono::seconds(3);
    const SteadyTime now = clock_.Steady();
    if (now - dialAsked_ < kEvery) return;
    dialAsked_ = now;
    // When the station has no new reading, the last one stays and its age keeps growing on the
    // display. Before the first reading nothing is shown.
    if (std::optional<DialReading> reading = station_.ReadDial()) dial_ = std::move(reading);
    if (!dial_) return;
    DialDisplay display;
    display.hz = dial_->hz;
    display.mode = dial_->mode;
    display.band = AdifBand(dial_->hz);
    display.ageSeconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::steady_clock::now() - dial_->at).count());
    // An empty mode means the rig did not tell it, so it raises no warning. A dial outside the
    // bands is reported ahead of a wrong mode, as there is room for one warning.
    const bool dataMode = dial_->mode == "USB" || dial_->mode == "PKTUSB" || dial_->mode.empty();
    display.warning = display.band.empty() ? "the dial is outside the amateur bands"
                      : !dataMode          ? "the rig is not in USB or a data mode"
                                           : "";
    shown_.ShowDial(display);
    if (contact_ != nullptr) contact_->SetDialHz(dial_->hz);
}

TxPeriod OperatingLoop::AnsweringPeriod(UtcTime heard) const {
    // The other station sent in that period; the answer goes in the other one.
    const PeriodSchedule firstPeriods(schedule_.PeriodSeconds(), TxPeriod::First);
    // The helper schedule treats first periods as its own, so `own` here means that the station
    // was heard in a first period, and the answer belongs in a second.
    return firstPeriods.PositionAt(heard).own ? TxPeriod::Second : TxPeriod::First;
}

UtcTime OperatingLoop::ReceivePeriodStart(UtcTime blockStart) const {
    // Without timed periods the messages and recordings are still grouped, in thirty-second spans,
    // the same grouping that a recording's blocks get.
    if (choices_.timed) return schedule_.PositionAt(blockStart).start;
    return ThirtySecondSpanStart(blockStart);
}

void OperatingLoop::ReportPing(const Ping& ping, std::string_view file, double fileOffsetBase) {
    const bool fromFile = !file.empty();
    // Kept for the facts file, so only live pings count, only while recordings are saved, and no
    // more than kFactsPings of them. Further pings are still logged and shown.
    if (!fromFile && choices_.save != SaveMode::None && periodPings_.size() < kFactsPings) {
        periodPings_.push_back({ping.start, std::chrono::duration<double>(ping.duration).count(), ping.peakDb,
                                std::string(ping.text.View()), std::string(ping.frames.View())});
    }
    // A live ping is logged under the time it began. One from a recording has only an offset into
    // the file, so its line carries the present time and the offset goes in `at`.
    LogLine line(fromFile ? clock_.Now() : ping.start, "PING");
    if (fromFile) {
        line.Text("file", file).Fixed("at", fileOffsetBase + std::chrono::duration<double>(ping.start.time_since_epoch()).count(), 2);
    }
    line.Fixed("duration", std::chrono::duration<double>(ping.duration).count(), 2).Fixed("peak_db", ping.peakDb, 1);
    if (ping.offsetHz) line.Number("df", std::lround(*ping.offsetHz));
    line.Number("frames", ping.frameCount);
    if (ping.expectedFrames > 0) line.Number("expected", ping.expectedFrames);
    line.Text("text", ping.text.View());
    log_.Append(line);
    shown_.AddPing(ping, file);
}

// One FRAME line per frame of a block's report; `file` names the recording it
// came from, if any.
void OperatingLoop::LogFrames(const BlockReport& report, std::string_view file) {
    // The report's frames lie end to end, kFrameChars each: plainly read ones first, then expected
    // ones, then combined ones. With 5 frames, 1 expected and 2 combined, firstCombined is 3 and
    // firstExpected is 2, so 0 and 1 are plain, 2 is expected, and 3 and 4 are combined. The two
    // counts together must not exceed the total, or the unsigned subtraction would wrap.
    const std::size_t count = report.frames.size() / kFrameChars;
    const std::size_t firstCombined = count - static_cast<std::size_t>(report.combinedFrames);
    const std::size_t firstExpected = firstCombined - static_cast<std::size_t>(report.expectedFrames);
    for (std::size_t i = 0; i < count; ++i) {
        LogLine line(clock_.Now(), "FRAME");
        if (i >= firstCombined) line.Word("reading", "combined");
        if (i >= firstExpected && i < firstCombined) line.Word("reading", "expected");
        if (!file.empty()) line.Text("file", file);
        line.Text("frame", report.frames.substr(i * kFrameChars, kFrameChars));
        log_.Append(line);
    }
}

// The start time is worked back from now: this block's own length, plus one length for each block
// still unread in the ring. With two waiting, the block began three block lengths ago. Everything
// below, from the ping's time to the choice of period, rests on that estimate.
void OperatingLoop::BlockReceived(const std::int16_t* samples, const BlockReport& report) {
    // The block ended when its last buffer arrived; later slots still wait.
    const UtcTime start = clock_.Now() - kBlockDuration * (station_.Ring().Unread() + 1);
    BlockMeasures measures = MeasuresOf(report, start);
    measures.input = MeasureInputLevel(samples, kBlockSize);
    shown_.ShowInputLevel(measures.input);
    LogFrames(report, {});
    // Add returns a ping only when this block has completed one; a ping still going on stays in
    // the detector until a later block or a Finish.
    if (const Ping* ping = pings_.Add(measures)) ReportPing(*ping, {}, 0);
    messages_.AddBlock(ReceivePeriodStart(start), measures);
    const UtcTime period = ReceivePeriodStart(start);
    recorder_.AddBlock(samples, kBlockSize, period);
    // After the block has started its period: the block of a ping that runs
    // into the next period marks that one, not the one before.
    if (pings_.InPing()) recorder_.MarkPing();
    // The lists are pruned only when the period changes, and after the recorder has had the block,
    // so that a recording closed by that block can still take its pings and rows.
    if (period != factsPeriod_) {
        // What an earlier period left unkept goes; a recording kept took its own.
        factsPeriod_ = period;
        std::erase_if(periodPings_, [period](const RecordedPing& p) { return p.start < period; });
        std::erase_if(periodRows_, [period](const RecordedRow& r) { return r.start < period; });
    }
    shown_.WaterfallRowDrawn(start, report.carrier);
}

void OperatingLoop::TransmitStarted(TxCause cause) {
    // The decode is ended before the live state is flushed. The ping, the rows and the recorder
    // then follow in that order, and the lists are cleared last, since a kept recording's facts
    // are made from them.
    if (recording_) EndRecording("Decoding " + recording_->name + " stopped: transmitting.");
    if (const Ping* ping = pings_.Finish()) ReportPing(*ping, {}, 0);
    messages_.Finish();
    recorder_.EndPeriod();
    periodPings_.clear();
    periodRows_.clear();
    const UtcTime now = clock_.Now();
    // With an armed schedule the watchdog has been running since the arming. Restarting it at
    // every transmission would put the limit off each time, and an unattended station might never
    // reach it.
    if (!watchdog_.Running()) watchdog_.Start(clock_.Steady());
    LogLine line(now, "TX-ON");
    line.Word("by", CauseWord(cause));
    if (choices_.timed) line.Number("period", schedule_.PeriodSeconds()).Word("tx", TxPeriodWord(schedule_.Tx()));
    // What went out: the buffer without its padding, and the frames built.
    std::string sent = views_.Text(TextView::Memo4);
    while (!sent.empty() && sent.back() == ' ') sent.pop_back();
    line.Number("frames", station_.Tx().Frames().length / kFrameLength).Text("text", sent);
    log_.Append(line);
    shown_.ShowOnAir(true);
}

void OperatingLoop::TransmitStopped(TxCause cause) {
    LogLine line(clock_.Now(), "TX-OFF");
    line.Word("by", CauseWord(cause));
    log_.Append(line);
    // Under an armed schedule the watch runs on through the receive periods, so that the limit
    // covers the whole unattended time and not a single transmission.
    if (!schedule_.Armed()) watchdog_.Stop();
    shown_.ShowOnAir(false);
}

// Returns the reason for a refusal, or an empty string once decoding has begun. Problems met later
// in the file are reported through the notice line and the fault report instead.
std::string OperatingLoop::OpenRecording(const std::string& path) {
    if (recording_) return "A recording is being decoded: cancel it first (File > Cancel recording).";
    if (station_.Transmitting() || schedule_.Armed())
        return "Not while transmitting or with the schedule armed: press Tx OFF first.";
    // Built up in a local pointer and moved to recording_ only when complete, so that a file that
    // fails to open leaves no decode behind.
    auto recording = std::make_unique<RecordingDecode>();
    if (std::string problem = recording->reader.Open(path); !problem.empty()) return problem;
    recording->name = std::filesystem::path(path).filename().string();
    LogLine opened(clock_.Now(), "FILE");
    opened.Text("file", recording->name);
    if (const std::optional<RecordingSummary> summary = ReadRecordingSummary(path)) {
        if (!summary->start.empty()) opened.Text("recorded", summary->start);
        if (summary->dialHz) {
            char mhz[32];
            // Six decimals keep the dial exact to 1 Hz: 144370000 Hz becomes "144.370000".
            std::snprintf(mhz, sizeof mhz, "%.6f", *summary->dialHz / 1e6);
            opened.Text("dial_mhz", mhz);
            recording->recordedOn = std::string(" (recorded on ") + mhz + " MHz" +
                                    (summary->mode.empty() ? "" : " " + summary->mode) + ")";
        }
        if (!summary->mode.empty()) opened.Text("mode", summary->mode);
    }
    if (!recording->reader.ConversionNote().empty()) opened.Text("converted", recording->reader.ConversionNote());
    log_.Append(opened);
    if (!recording->recordedOn.empty()) shown_.ShowNotice("Decoding " + recording->name + recording->recordedOn + ".");
    recording->receiver = station_.RecordingReceiver();
    // The callback keeps its own copy of the name and passes it on with each row, which is what
    // marks the row as coming from a file.
    recording->messages = std::make_unique<PeriodMessages>(
        [this, name = recording->name](const MessageRow& row, PeriodMessages::Change change) {
            MessageRowChanged(row, change, name);
        });
    recording_ = std::move(recording);
    // The first slice runs at once. A short file may be finished by it, so recording_ can be empty
    // again when this returns.
    DecodeRecordingSlice();
    return {};
}

void OperatingLoop::DecodeRecordingSlice() {
    // At most this many blocks (12 s of audio) and about this long per tick:
    // the capture ring holds 1.5 s and the window's ticks come every few
    // milliseconds.
    constexpr int kSliceBlocks = 64;
    constexpr auto kSliceTime = std::chrono::milliseconds(8);
    RecordingDecode& r = *recording_;
    const auto started = clock_.Steady();
    // The time is checked before a block is decoded, not during it, so a slice can overrun by one
    // block's work.
    for (int n = 0; n < kSliceBlocks && clock_.Steady() - started < kSliceTime; ++n) {
        // Next fails both at the end of the file and on a read problem; Problem() tells them
        // apart. Either way the receiver is flushed first, so that its last frames are logged.
        if (!r.reader.Next(r.block)) {
            // The frames placed once the input has ended belong to no block or ping.
            LogFrames(station_.FinishRecording(*r.receiver), r.name);
            const std::string& problem = r.reader.Problem();
            if (!problem.empty()) station_.Faults().Report(r.name + ": " + problem);
            EndRecording(problem.empty() ? r.name + " decoded" + r.recordedOn + "."
                                         : r.name + ": " + problem + "; decoded up to there" + r.recordedOn + ".");
            // EndRecording has destroyed the object that `r` refers to, so nothing after it may
            // touch `r`.
            return;
        }
        const BlockReport report = station_.ReceiveRecordedBlock(*r.receiver, r.block.data());
        BlockMeasures measures = MeasuresOf(report, r.at);
        measures.input = MeasureInputLevel(r.block.data(), kBlockSize);
        LogFrames(report, r.name);
        if (const Ping* ping = r.pings.Add(measures)) ReportPing(*ping, r.name, 0);
        r.messages->AddBlock(ThirtySecondSpanStart(r.at), measures);
        // Advances by whole blocks from zero, which makes `at` the position in the file whatever
        // the wall clock says.
        r.at += kBlockDuration;
        ++r.done;
    }
    // At least one block, so that an unknown or zero length does not divide by zero. The
    // percentage stops at 99, leaving the end to its own notice: 50 of 200 blocks give 25, while
    // 200 of 200 still give 99.
    const std::int64_t blocks = std::max<std::int64_t>(1, r.reader.Blocks());
    const int percent = static_cast<int>(std::min<std::int64_t>(99, r.done * 100 / blocks));
    if (percent == r.shownPercent) return;
    r.shownPercent = percent;
    shown_.ShowNotice("Decoding " + r.name + ": " + std::to_string(percent) + " % (File > Cancel recording stops it).");
}

// A recording must be open, which the callers check. Its last ping and rows are reported while its
// name still exists. The notice is shown after the reset, so it must not refer to text inside the
// recording; callers pass a newly built string.
void OperatingLoop::EndRecording(const std::string& notice) {
    RecordingDecode& r = *recording_;
    if (const Ping* ping = r.pings.Finish()) ReportPing(*ping, r.name, 0);
    r.messages->Finish();
    recording_.reset();
    shown_.ShowNotice(notice);
}

void OperatingLoop::WriteFacts(const std::string& path, UtcTime periodStart) {
    RecordingFacts facts;
    facts.start = periodStart;
    // This is the last dial reading, whatever its age. Without one, frequency and mode stay unset
    // in the facts.
    if (dial_) {
        facts.dialHz = dial_->hz;
        facts.mode = dial_->mode;
    }
    facts.myCall = std::string(station_.Config().Callsign());
    if (contact_ != nullptr) facts.myGrid = contact_->Choices().myGrid;
    facts.receiver = station_.ReceiverInUse() == ReceiverChoice::Enhanced ? "enhanced" : "standard";
    // A ping that began in the period before and ended in this one is heard
    // in this recording too (from before its start: a negative offset); the
    // one before was written while the ping was still going on.
    for (const RecordedPing& ping : periodPings_) {
        const auto end = ping.start + std::chrono::duration_cast<Duration>(
                                          std::chrono::duration<double>(ping.durationSeconds));
        // Judged by the ping's end: for a period starting at 12:00:30, a ping from 12:00:29.8
        // lasting 0.5 s ends at 30.3 and is included, while one that ended at exactly 30.0 is not.
        if (end > periodStart) facts.pings.push_back(ping);
    }
    for (const RecordedRow& row : periodRows_)
        if (row.start == periodStart) facts.messages.push_back(row);
    // Cleared whether or not the write below succeeds, so that these entries don't turn up in the
    // next recording's facts.
    periodPings_.clear();
    periodRows_.clear();
    if (const std::string problem = WriteRecordingFacts(path, facts); !problem.empty()) {
        shown_.ShowNotice(problem);
        station_.Faults().Report(problem);
    }
}

void OperatingLoop::CancelRecording() {
    // Does nothing when no recording is open, so the command may come at any time.
    if (recording_) EndRecording("Decoding " + recording_->name + " cancelled.");
}

}  // namespace quellmark
