#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CaptureRing.h"
#include "io/AudioCapture.h"
#include "io/AudioPlayback.h"
#include "io/AudioService.h"
#include "io/DeviceWorker.h"
#include "io/FaultReport.h"
#include "io/PttLine.h"
#include "io/PttPort.h"
#include "rx/Receiver.h"
#include "rx/ReceiverChoice.h"
#include "rx/choice/ReceiverPair.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "station/DeviceLimits.h"
#include "station/HeldMessageBoxes.h"
#include "station/OperatorViews.h"
#include "station/StationConfig.h"
#include "station/StationObserver.h"
#include "station/TxCause.h"
#include "tx/FrameStream.h"
#include "tx/Transmitter.h"

namespace quellmark {

// The station: its state, the start-up sequence, the three ticks, the two
// modes and every operator action, free of any window toolkit. The window
// calls the handlers on its own thread, one at a time; only the two audio
// callbacks arrive on other threads.
class Station {
public:
    // Boxes carry the operator's short texts; the fault report takes the
    // details of each failure (device, path, system reason). The program's
    // data folder is where Help finds its page when the working directory
    // has none (empty: nowhere else).
    Station(OperatorViews& views, StationTimers& timers, MessageBoxes& boxes, FaultReport& faults, Desktop& desktop,
            AudioInputService& input, AudioOutputService& output, PttLine& ptt,
            std::string workingDirectory, std::string programDataDirectory = {}, DeviceLimits limits = {});
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Start-up and ticks.
    void FormActivate();
    void InitialiseReceiver();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();

    // Transmit control and identification. SetTransmitting is the one place
    // that switches the mode: it sets the button's caption, starts or stops
    // the transmission and tells the observer why. PressTxButton is the
    // button's own rule: its caption says which way it switches.
    void Button1Click() { PressTxButton(TxCause::Operator); }
    void PressTxButton(TxCause cause) { SetTransmitting(views_.Button1Caption() == "Tx ON", cause); }
    void SetTransmitting(bool on, TxCause cause);
    void FeedPlayback();
    void Button11Click();

    // Setup, configuration file and macros.
    void LoadStationConfig();
    void SetUp1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void Memo6DblClick();
    void Button7Click();
    void Button8Click();
    void Button10Click();
    // The radio settings' way to the keying line: ends a transmission in
    // progress (as "Tx OFF" does), releases and closes the line, runs
    // `whileClosed` (which replaces what keys the transmitter, or tests it)
    // and opens the line again for the port chosen in Set Up.
    void WithPttClosed(const std::function<void()>& whileClosed);

    // Key filters: take the typed character, return it as it goes in; 0
    // cancels the key.
    char Memo4KeyPress(char key);
    char Memo3KeyPress(char key);
    char Memo6KeyPress(char key);

    // Clear buttons and sliders.
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void TrackBar1Change();
    void TrackBar2Change();

    // The receiver that decodes from the next block on. The message line and
    // the filled slots go over to it, so the views keep what they show.
    void SetReceiver(ReceiverChoice choice);
    ReceiverChoice ReceiverInUse() const { return receivers_.Choice(); }
    // The frequency tolerance of every receiver that searches (Hz either way).
    void SetFrequencyTolerance(int hz);
    int FrequencyTolerance() const { return receivers_.Enhanced().FrequencyTolerance(); }
    // The contact's calls (and the other station's grid, if known): every
    // receiver that copies expected messages then looks for the messages
    // that station may send next (none without both calls). Recomputed only
    // when one of them changed.
    void ExpectFrom(std::string_view myCall, std::string_view dxCall, std::string_view dxGrid);
    const std::vector<std::string>& ExpectedTexts() const { return expectedTexts_; }

    // Menu.
    void Exit1Click();
    void Help1Click();
    void About1Click();

    // Leaves the transmitter released and both audio devices closed. Safe to
    // call more than once and on every way out of the program.
    void Shutdown();
    // A device operation overran and has not finished: the program must end
    // without waiting for the audio library (its own cleanup would hang).
    bool DevicesLeftBehind() const { return deviceWorker_.Stuck(); }

    // The operating loop hears of every received block and mode switch.
    void SetObserver(StationObserver* observer) { observer_ = observer; }

    // Decoding a recording through the operator's chosen receive chain into
    // the same views: a fresh receiver of that choice, with the sliders as
    // set, that starts from the message line the views show. The station's
    // own receivers go on from where they were.
    std::unique_ptr<BlockReceiver> RecordingReceiver() const;
    BlockReport ReceiveRecordedBlock(BlockReceiver& receiver, const std::int16_t* samples) {
        return receiver.ProcessSlot(samples, views_);
    }
    BlockReport FinishRecording(BlockReceiver& receiver) { return receiver.FinishInput(views_); }

    // Read access for the window and for tests.
    const StationConfig& Config() const { return config_; }
    // The station folder: QUORTONE.INI, the log and the recordings are in it.
    const std::string& WorkingDirectory() const { return workingDirectory_; }
    std::string_view CqMacro() const { return cqMacro_.data(); }
    std::string_view QrzMacro() const { return qrzMacro_.data(); }
    bool Transmitting() const { return playback_.IsTransmitting(); }
    int NextPlaybackBuffer() const { return nextPlaybackBuffer_; }
    const Transmitter& Tx() const { return *transmitter_; }
    const Receiver& Rx() const { return receivers_.Standard(); }
    const EnhancedReceiver& EnhancedRx() const { return receivers_.Enhanced(); }
    const CaptureRing& Ring() const { return *captureRing_; }
    // Where failures' details go (standard error and the log in the program).
    FaultReport& Faults() { return faults_; }
    const AudioCapture& Capture() const { return capture_; }
    const AudioPlayback& Playback() const { return playback_; }
    const PttPort& Ptt() const { return ptt_; }
    // The rig's dial as its CAT link last told it (read only), while
    // receiving; nothing without CAT.
    std::optional<DialReading> ReadDial() { return Transmitting() ? std::nullopt : ptt_.ReadDial(); }

private:
    enum class StartOutcome { Keyed, KeyingFailed, NoOutput };
    StartOutcome StartTransmit();
    void StopTransmit(TxCause cause);
    void BuildTransmitFrames();
    void StopAfterKeyingFailure();
    void StopWithoutOutput();
    void StopAfterOutputLoss();
    void WatchCapture();
    void WatchPlayback();
    void AfterCaptureOpen();
    void EnterCaptureLost(StallWatch::Clock::time_point now);
    void LeaveCaptureLost();
    void ReleaseDevices();
    std::string PathInWorkingDirectory(std::string_view name) const;

    OperatorViews& views_;
    StationTimers& timers_;
    HeldMessageBoxes boxes_;
    FaultReport& faults_;
    Desktop& desktop_;
    std::string workingDirectory_;
    std::string programDataDirectory_;  // where the help page was installed; may be empty

    std::unique_ptr<Transmitter> transmitter_;
    ReceiverPair receivers_;
    std::vector<std::string> expectedTexts_;
    std::string expectedFrom_;  // the calls and grid they were made from
    std::unique_ptr<CaptureRing> captureRing_;
    DeviceLimits limits_;
    DeviceWorker deviceWorker_;  // outlives the two devices that use it
    AudioCapture capture_;
    AudioPlayback playback_;
    PttPort ptt_;

    StationConfig config_;
    MacroText cqMacro_{};
    MacroText qrzMacro_{};
    std::array<char, kTextCopySize> textCopy_{};
    int nextPlaybackBuffer_ = 0;
    StallWatch captureWatch_;
    StallWatch playbackWatch_;
    bool captureEverOpen_ = false;
    bool captureLost_ = false;
    StallWatch::Clock::time_point nextCaptureRetry_{};
    bool started_ = false;
    bool shutDown_ = false;
    StationObserver* observer_ = nullptr;
};

}  // namespace quellmark
