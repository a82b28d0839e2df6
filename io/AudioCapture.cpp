#include "io/AudioCapture.h"

#include <cstring>

#include "io/AudioFormatFor.h"
#include "io/BoundedClose.h"
#include "io/DeviceFaultText.h"

namespace quellmark {

// Opening queues the buffers and starts recording on the worker too: with
// the sound server gone, starting can block as well as opening.
void AudioCapture::OpenDevice(void* self) {
    auto* capture = static_cast<AudioCapture*>(self);
    capture->opened_ = capture->service_.Open(capture->format_, *capture);
    if (!capture->opened_) return;
    capture->buffers_.SetUp();
    capture->QueueCaptureBuffers();
    capture->service_.Start();
}

// An open that came back after the station stopped waiting for it leaves a
// device nobody uses: it is closed again at once.
void AudioCapture::CloseLateDevice(void* self) {
    auto* capture = static_cast<AudioCapture*>(self);
    if (capture->opened_) CloseDevice(self);
    capture->opened_ = false;
}

void AudioCapture::CloseDevice(void* self) {
    auto* capture = static_cast<AudioCapture*>(self);
    capture->service_.Stop();
    capture->service_.Reset();
    for (auto& header : capture->buffers_) capture->service_.Unprepare(header);
    capture->service_.Close();
}

AudioCapture::Failure AudioCapture::Open(std::int32_t sampleRate) {
    format_ = PcmMono16(sampleRate);
    opened_ = false;
    // No waiting here for a worker still busy: on the way back to receive
    // mode the release of the transmitter comes after this open.
    if (worker_.Stuck()) return Failure::Busy;
    if (!worker_.Run({&AudioCapture::OpenDevice, &AudioCapture::CloseLateDevice, this}, worker_.OpenLimit())) {
        return Failure::Timeout;
    }
    if (!opened_) return Failure::Refused;
    open_ = true;
    noticesAtOpen_ = Notices();
    return Failure::None;
}

void AudioCapture::ReportOpenFailure(Failure failure) {
    switch (failure) {
        case Failure::None: break;
        case Failure::Busy:
            faults_.Report(WorkerStillBusyText("input"));
            break;
        case Failure::Timeout:
            faults_.Report(NoAnswerText("input", worker_.OpenLimit()));
            break;
        case Failure::Refused:
            faults_.Report(RefusedText(service_.LastError()));
            break;
    }
}

void AudioCapture::OpenCapture(std::int32_t sampleRate) {
    if (open_) return;
    const Failure failure = Open(sampleRate);
    if (failure == Failure::None) return;
    ReportOpenFailure(failure);
    boxes_.Warning("Cannot Open Audio Input Device", kCwCaption);
}

bool AudioCapture::ReopenCapture(std::int32_t sampleRate) {
    if (open_) return true;
    const Failure failure = Open(sampleRate);
    if (failure == Failure::None) {
        quietFailureReported_ = false;
        return true;
    }
    if (!quietFailureReported_) ReportOpenFailure(failure);
    quietFailureReported_ = true;
    return false;
}

void AudioCapture::QueueCaptureBuffers() {
    for (auto& header : buffers_) {
        service_.Prepare(header);
        service_.Queue(header);
    }
}

void AudioCapture::CaptureCallback(const AudioBufferHeader& header) {
    notices_.fetch_add(1, std::memory_order_relaxed);
    captureStarted_.store(true);
    pendingQueue_.Append(header.userValue);
}

bool AudioCapture::HandOff(CaptureRing& ring) {
    if (!open_) return false;
    const std::uint32_t entry = pendingQueue_.Take();
    if (entry == 0 || entry > kCaptureBuffers) return false;
    AudioBufferHeader& header = buffers_[static_cast<int>(entry) - 1];
    // The whole buffer, whatever the device reported as recorded.
    std::memcpy(ring.WriteSlot().data(), header.data, kBlockSize * sizeof(std::int16_t));
    ++ring.writeCounter;
    service_.Prepare(header);
    service_.Queue(header);
    return true;
}

// A sound server that is still starting the stream (about 2 s through
// PulseAudio before the first buffer) takes as long to stop it: a close
// before the first buffer gets the time of an open, so that "Tx ON" just
// after start-up is not taken for a server that stopped answering.
void AudioCapture::CloseCapture() {
    if (!open_) return;
    open_ = false;
    const bool started = Notices() != noticesAtOpen_;
    CloseOnWorker(worker_, {&AudioCapture::CloseDevice, nullptr, this}, buffers_, faults_, "input",
                  started ? worker_.Limit() : worker_.OpenLimit());
}

}  // namespace quellmark
