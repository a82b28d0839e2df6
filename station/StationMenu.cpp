#include "station/AboutText.h"
#include "station/HelpPage.h"
#include "station/Station.h"

namespace quellmark {

void Station::Exit1Click() {
    Shutdown();
    desktop_.CloseMainWindow();
}

void Station::Help1Click() {
    const std::string page = FindHelpPage(workingDirectory_, programDataDirectory_);
    if (page.empty()) {
        boxes_.Information(MissingHelpPageText(workingDirectory_, programDataDirectory_), kHelpCaption);
        return;
    }
    if (!desktop_.OpenHelpPage(page)) boxes_.Information(NoHelpViewerText(page), kHelpCaption);
}

void Station::About1Click() { boxes_.Information(AboutText(), kAboutCaption); }

// Whatever the mode, the transmitter ends released and no device stays open.
// Transmitting is cleared first so that buffers returned by the close are not
// marked; the ticks do nothing from here on. A transmission ended here is
// told to the observer once the line is released, as every other end is.
void Station::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    started_ = true;
    const bool wasTransmitting = Transmitting();
    playback_.StopTransmitting();
    timers_.Stop(TimerId::Timer1);
    timers_.Stop(TimerId::Timer2);
    timers_.Stop(TimerId::Timer3);
    ReleaseDevices();
    if (wasTransmitting && observer_ != nullptr) observer_->TransmitStopped(TxCause::Exit);
}

void Station::ReleaseDevices() {
    playback_.StopTransmitting();
    ptt_.ClosePttPort();
    playback_.ClosePlayback();
    capture_.CloseCapture();
}

}  // namespace quellmark
