#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "station/OperatorViews.h"
#include "station/OperatingSettings.h"
#include "station/Station.h"
#include "station/StationObserver.h"
#include "station/operating/Clock.h"
#include "station/operating/ContactSession.h"
#include "station/operating/OperatingViews.h"
#include "station/operating/PeriodMessages.h"
#include "station/operating/PeriodRecorder.h"
#include "station/operating/RecordingFacts.h"
#include "station/operating/PeriodSchedule.h"
#include "station/operating/PingDetector.h"
#include "station/operating/StationLog.h"
#include "station/operating/TransmitWatchdog.h"

namespace quellmark {


// The meteor-scatter operating loop around the station: timed periods that
// press "Tx ON" and "Tx OFF" as the operator would, the transmit watchdog,
// the ping list, the station log and the period recordings. Toolkit-free:
// the window calls the handlers and Tick() (every few milliseconds) on its
// thread, and shows what OperatingViews receives.
class OperatingLoop final : public StationObserver {
public:
    OperatingLoop(Station& station, OperatorViews& views, OperatingViews& shown, const Clock& clock,
                  StationLog& log, std::string recordingsFolder, const OperatingChoices& choices);
    ~OperatingLoop() override;
    OperatingLoop(const OperatingLoop&) = delete;
    OperatingLoop& operator=(const OperatingLoop&) = delete;

    // "Tx ON"/"Tx OFF" as pressed by the operator. With timed periods on,
    // "Tx ON" arms the schedule (sending at once inside an own period) and
    // "Tx OFF" disarms it, ending a period being sent at once.
    void Button1Click();
    void SetArmed(bool armed);
    // Halt (the window's button, Esc, Ctrl+H; a program on the network with
    // TxCause::Network): ends a transmission and disarms the schedule,
    // whatever the state, the log naming the cause; does nothing when
    // neither is on.
    void Halt(TxCause cause = TxCause::Halt);
    void SetTimed(bool timed);
    void SetPeriodSeconds(int seconds);
    void SetTxPeriod(TxPeriod txPeriod);
    void SetSaveMode(SaveMode mode);
    // The operator typed into the transmit buffer or pressed a button.
    void OperatorActivity();

    // Presses the buttons on the period boundaries, runs the watchdog,
    // updates the clock display and decodes a slice of a recording being
    // opened. Allocates nothing but a changed progress notice.
    void Tick();

    // File > Open recording...: starts decoding the file through the
    // receiver the operator chose (a fresh one that starts from the line
    // shown) into the same views, pings and log (marked as from the file);
    // the station's own receivers are left as they were. Each Tick decodes
    // one bounded slice and shows the progress on the notice line, so the
    // window, the capture and a transmission go on meanwhile. Refused (the
    // reason returned, empty on success) for what is not a regular mono
    // 11025 samples/s file, while transmitting or armed, and while another
    // recording decodes; a transmission or an arming stops the decode,
    // saying so.
    std::string OpenRecording(const std::string& path);
    // File > Cancel recording: stops the decode where it is.
    void CancelRecording();
    bool DecodingRecording() const { return recording_ != nullptr; }

    // Ends the current recording and a ping in progress (program exit).
    void Finish();

    // The contact the operator works (the contact panel's), or none: it
    // reads the message rows heard on air and, with its sequencer on, picks
    // the message of each scheduled period.
    void AttachContact(ContactSession* contact) { contact_ = contact; }
    // Told of every change of a message row, as the message list is (`file`:
    // the recording's name, empty for the live input).
    using RowListener = std::function<void(const MessageRow& row, PeriodMessages::Change change, std::string_view file)>;
    void SetRowListener(RowListener listener) { rowListener_ = std::move(listener); }
    // Which own period answers a station heard in the period starting at `heard`.
    TxPeriod AnsweringPeriod(UtcTime heard) const;

    const OperatingChoices& Choices() const { return choices_; }
    bool Armed() const { return schedule_.Armed(); }
    // The rig's dial as last read back, none before a first reading (or
    // without a rig to ask).
    const std::optional<DialReading>& Dial() const { return dial_; }

    // StationObserver
    void BlockReceived(const std::int16_t* samples, const BlockReport& report) override;
    void TransmitStarted(TxCause cause) override;
    void TransmitStopped(TxCause cause) override;

private:
    void Perform(ScheduleAction action, TxCause cause);
    void Arm(UtcTime now);
    void Disarm(TxCause cause);
    void LogSchedule(std::string_view what);
    void ReportPing(const Ping& ping, std::string_view file, double fileOffsetBase);
    // One FRAME line per frame of the report (`file`: the recording's name,
    // empty for the live input).
    void LogFrames(const BlockReport& report, std::string_view file);
    void ShowPeriod(UtcTime now, bool force);
    void MessageRowChanged(const MessageRow& row, PeriodMessages::Change change, std::string_view file);
    void ReadDial();
    struct RecordingDecode;
    void DecodeRecordingSlice();
    // Ends the decode: what it found so far is reported, `notice` shown.
    void EndRecording(const std::string& notice);
    UtcTime ReceivePeriodStart(UtcTime blockStart) const;
    // A kept period recording gets its facts file beside it.
    void WriteFacts(const std::string& path, UtcTime periodStart);

    Station& station_;
    OperatorViews& views_;
    OperatingViews& shown_;
    const Clock& clock_;
    StationLog& log_;
    OperatingChoices choices_;
    PeriodSchedule schedule_;
    TransmitWatchdog watchdog_;
    PingDetector pings_;
    PeriodMessages messages_;
    ContactSession* contact_ = nullptr;
    RowListener rowListener_;
    // The live pings and rows of the period being recorded, for its facts
    // file (bounded: the rest of a period's pings are left out).
    static constexpr std::size_t kFactsPings = 256;
    std::vector<RecordedPing> periodPings_;
    std::vector<RecordedRow> periodRows_;
    UtcTime factsPeriod_{};
    PeriodRecorder recorder_;
    // The transmit buffer before and after a scheduled start's padding, so
    // that the padding is taken back at the scheduled stop.
    std::string operatorText_;
    std::string paddedText_;
    long long shownSecond_ = -1;
    long long clockCheckedSecond_ = 0;
    std::optional<DialReading> dial_;
    SteadyTime dialAsked_{};
    ClockHealth clockHealth_;
    std::unique_ptr<RecordingDecode> recording_;  // while a recording decodes
};

}  // namespace quellmark
