#include <string>

#include "io/SecondsText.h"
#include "station/Station.h"

namespace quellmark {

// The station's watch on its audio devices: a sound server or device that
// goes away stops the buffer notices without a word, so the ticks look at
// whether the notices still come.

void Station::EnterCaptureLost(StallWatch::Clock::time_point now) {
    captureLost_ = true;
    nextCaptureRetry_ = now + limits_.captureRetry;
    views_.ShowDeviceState("audio input lost, reopening it");
}

void Station::LeaveCaptureLost() {
    captureLost_ = false;
    faults_.Report("audio input is back");
    views_.ShowDeviceState("");
}

// After every open of the capture device by the start-up sequence or by
// "Tx OFF": an open that fails where capture had worked before in this run
// means the device went away, and the watch brings it back.
void Station::AfterCaptureOpen() {
    const auto now = StallWatch::Clock::now();
    if (capture_.IsOpen()) {
        captureEverOpen_ = true;
        captureWatch_.Restart(now, capture_.Notices());
        if (captureLost_) LeaveCaptureLost();
    } else if (captureEverOpen_ && !captureLost_) {
        faults_.Report("audio input is gone; the station reopens it every " + SecondsText(limits_.captureRetry) +
                       " until it is back");
        EnterCaptureLost(now);
    }
}

// Receive mode, on every hand-off tick.
void Station::WatchCapture() {
    const auto now = StallWatch::Clock::now();
    if (capture_.IsOpen()) {
        if (!captureWatch_.Stalled(now, capture_.Notices(), limits_.captureStall, limits_.firstBuffer)) return;
        faults_.Report("audio input stopped: no sound for " + SecondsText(limits_.captureStall) +
                       "; the station reopens it every " + SecondsText(limits_.captureRetry) + " until it is back");
        capture_.CloseCapture();
        EnterCaptureLost(now);
        return;
    }
    if (!captureLost_ || now < nextCaptureRetry_) return;
    // Numbers left by the device that went away are never handed off.
    capture_.ClearPendingQueue();
    if (!capture_.ReopenCapture(kDeviceSampleRate)) {
        nextCaptureRetry_ = now + limits_.captureRetry;
        return;
    }
    captureWatch_.Restart(now, capture_.Notices());
    LeaveCaptureLost();
}

// Transmit mode, on every feed tick. A transmitter keyed over a device that
// plays nothing would send a silent carrier for as long as nobody looks.
void Station::WatchPlayback() {
    if (!playback_.IsOpen()) return;
    if (!playbackWatch_.Stalled(StallWatch::Clock::now(), playback_.Notices(), limits_.playbackStall,
                                limits_.firstBuffer)) return;
    StopAfterOutputLoss();
}

void Station::StopAfterOutputLoss() {
    faults_.Report("audio output stopped: no buffer played for " + SecondsText(limits_.playbackStall) +
                   "; transmitting stopped");
    boxes_.Hold();
    // Off the air first: closing an output whose sound server died can hold
    // the device worker for its whole limit, and the transmitter must not stay
    // keyed meanwhile. StopTransmit releases once more, in its own order, and
    // says so if the line still cannot be released.
    ptt_.ReleasePtt();
    boxes_.Warning("Audio output stopped, transmitting stopped", kCwCaption);
    SetTransmitting(false, TxCause::OutputLoss);
    boxes_.Resume();
}

}  // namespace quellmark
