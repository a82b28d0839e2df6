#include "station/Station.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quellmark {

// Keyed or not, a start is a transmission the observer hears of; one that
// had no output to play or could not be keyed then ends at once with its
// own cause.
void Station::SetTransmitting(bool on, TxCause cause) {
    views_.SetButton1Caption(on ? "Tx OFF" : "Tx ON");
    if (!on) {
        StopTransmit(cause);
        return;
    }
    const StartOutcome started = StartTransmit();
    if (observer_ != nullptr) observer_->TransmitStarted(cause);
    if (started == StartOutcome::NoOutput) StopWithoutOutput();
    if (started == StartOutcome::KeyingFailed) StopAfterKeyingFailure();
}

// Pads the transmit buffer with eight spaces, takes the whole of it (at most
// 1023 characters) and cuts it into frames.
void Station::BuildTransmitFrames() {
    textCopy_.fill('\0');
    views_.MoveCaret(TextView::Memo4, views_.TextLength(TextView::Memo4));
    views_.InsertText(TextView::Memo4, std::string_view("        ", kFramePadding));
    views_.SelectAll(TextView::Memo4);
    const std::string selection = views_.SelectedText(TextView::Memo4);
    const std::size_t taken = std::min<std::size_t>(selection.size(), kTextCopySize - 1);
    std::memcpy(textCopy_.data(), selection.data(), taken);
    transmitter_->BuildFrames(std::string_view(textCopy_.data(), taken));
}

// The transmitter is keyed only over an output that opened: a carrier with
// nothing played on it is never sent.
Station::StartOutcome Station::StartTransmit() {
    BuildTransmitFrames();
    playback_.StartTransmitting();
    views_.Focus(Control::Memo4);
    timers_.Start(TimerId::Timer2);
    timers_.Stop(TimerId::Timer1);
    timers_.Stop(TimerId::Timer3);
    views_.SetEnabled(Control::Button11, true);
    views_.SetEnabled(Control::SetUp1, false);
    capture_.CloseCapture();
    transmitter_->ResetRing();
    nextPlaybackBuffer_ = 0;
    playback_.ClearPlayedMarks();
    playback_.OpenPlayback(kDeviceSampleRate);
    if (!playback_.IsOpen()) return StartOutcome::NoOutput;
    playbackWatch_.Restart(StallWatch::Clock::now(), playback_.Notices());
    return ptt_.KeyPtt() ? StartOutcome::Keyed : StartOutcome::KeyingFailed;
}

// The output's box has said it cannot be opened; the details say that the
// transmission ended there, unkeyed.
void Station::StopWithoutOutput() {
    faults_.Report("audio output could not be opened: transmitting stopped, the transmitter was not keyed");
    SetTransmitting(false, TxCause::NoOutput);
}

// A transmission the operator cannot hear going out is not carried on: back
// to receive mode, as "Tx OFF" does, and the box says what failed.
void Station::StopAfterKeyingFailure() {
    boxes_.Hold();
    boxes_.Warning("PTT keying failed, transmitting stopped:\n" + std::string(ptt_.LastError()), kDrimbleCaption);
    SetTransmitting(false, TxCause::KeyingFailure);
    boxes_.Resume();
}

// Transmitting is cleared before the device is closed, so the buffers the
// close returns are not marked as played. An identification in progress is
// left pending and continues at the next start. Boxes raised on the way wait
// until the transmitter has been released.
void Station::StopTransmit(TxCause cause) {
    boxes_.Hold();
    playback_.StopTransmitting();
    views_.Focus(Control::Memo4);
    playback_.ClosePlayback();
    timers_.Stop(TimerId::Timer2);
    views_.SetEnabled(Control::Button11, false);
    views_.SetEnabled(Control::SetUp1, true);
    timers_.Start(TimerId::Timer1);
    timers_.Start(TimerId::Timer3);
    capture_.ClearPendingQueue();
    receivers_.ForEach([](BlockReceiver& r) { r.ResetMessageSlots(); });
    capture_.OpenCapture(kDeviceSampleRate);
    if (!ptt_.ReleasePtt()) {
        boxes_.Warning("PTT release failed, the transmitter may still be keyed:\n" + std::string(ptt_.LastError()),
                       kDrimbleCaption);
    }
    AfterCaptureOpen();
    if (observer_ != nullptr) observer_->TransmitStopped(cause);
    boxes_.Resume();
}

void Station::Button11Click() {
    if (config_.Callsign() == "NOCALL") {
        boxes_.Warning("No Callsign !\nRun Set Up if you want to Transmit", kDrimbleCaption);
        return;
    }
    transmitter_->StartCwId();
    views_.SetEnabled(Control::Button11, false);
    views_.Focus(Control::Memo4);
}

}  // namespace quellmark
