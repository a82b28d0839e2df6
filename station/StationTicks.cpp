#include "station/Station.h"

namespace quellmark {

// Each tick returns at once without work. With work it stops its own timer,
// does one unit and starts the timer again, so the next tick comes one
// interval after the work and a handler never overlaps itself.

void Station::Timer1Timer() {
    if (shutDown_ || !HasWork(*captureRing_, capture_.CaptureStarted())) return;
    timers_.Stop(TimerId::Timer1);
    // The slot stays as it is until the next hand-off, on this same thread.
    const std::int16_t* samples = captureRing_->ReadSlot().data();
    const BlockReport report = receivers_.Active().ProcessBlock(*captureRing_, views_);
    if (observer_ != nullptr) observer_->BlockReceived(samples, report);
    timers_.Start(TimerId::Timer1);
}

void Station::Timer3Timer() {
    if (shutDown_) return;
    WatchCapture();
    if (!capture_.HasPendingBuffer()) return;
    timers_.Stop(TimerId::Timer3);
    capture_.HandOff(*captureRing_);
    timers_.Start(TimerId::Timer3);
}

void Station::Timer2Timer() {
    if (shutDown_) return;
    WatchPlayback();
    if (!playback_.Played(nextPlaybackBuffer_)) return;
    timers_.Stop(TimerId::Timer2);
    FeedPlayback();
}

// Refills the buffer in turn from the sample ring or, during an
// identification, from the identification waveform. The played flag is
// cleared before the buffer goes back to the device, so its next done notice
// cannot be lost.
void Station::FeedPlayback() {
    const int b = nextPlaybackBuffer_;
    playback_.PrepareBuffer(b);
    if (transmitter_->FillPlaybackBlock(playback_.Buffer(b))) {
        views_.SetEnabled(Control::Button1, true);
        views_.SetEnabled(Control::Button11, true);
        views_.Focus(Control::Memo4);
    }
    playback_.ClearPlayed(b);
    playback_.WriteBuffer(b);
    nextPlaybackBuffer_ = 1 - b;
    timers_.Start(TimerId::Timer2);
}

}  // namespace quellmark
