#include "station/Station.h"

namespace quellmark {

// Runs once, on the window's first activation; later activations (after a
// message box closes, for instance) find it done. The flag is set first
// because the missing-file warning itself re-activates the window.
void Station::FormActivate() {
    if (started_) return;
    started_ = true;
    LoadStationConfig();
    transmitter_->BuildCwId(config_.Callsign(), kCwIdToneHz);
    transmitter_->BuildToneTables();
    receivers_.ForEach([](BlockReceiver& r) { r.ResetMessageSlots(); });
    receivers_.Standard().LoseSync();
    InitialiseReceiver();
    capture_.OpenCapture(kDeviceSampleRate);
    AfterCaptureOpen();
}

void Station::InitialiseReceiver() {
    capture_.ClearPendingQueue();
    captureRing_->Reset();
    receivers_.Standard().EndDecodedChar();
    playback_.StopTransmitting();
    receivers_.ForEach([&](BlockReceiver& r) { r.SetWaterfallSensitivity(views_.TrackBar1Position()); });
    receivers_.ForEach([&](BlockReceiver& r) { r.SetBackgroundFactor(views_.TrackBar2Position()); });
    // The strips scroll by their own current size, so there are no scroll
    // rectangles to keep here.
    receivers_.Standard().FillTables();
    nextPlaybackBuffer_ = 0;
    capture_.ClearCaptureStarted();
    playback_.ClearPlayedMarks();
    views_.SetEnabled(Control::Button1, true);
    views_.SetEnabled(Control::Button11, false);
    views_.Focus(Control::Memo4);
}

}  // namespace quellmark
