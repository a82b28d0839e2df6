#include "io/AudioCapture.h"

#include <cstring>

#include "io/AudioFormatFor.h"

namespace quellmark {

void AudioCapture::OpenCapture(std::int32_t sampleRate) {
    if (open_) return;
    if (!service_.Open(PcmMono16(sampleRate), *this)) {
        boxes_.Warning("Cannot Open Audio Input Device", kCwCaption);
        return;
    }
    block_.reset(new std::int16_t[kCaptureBlockSamples]());
    for (int i = 0; i < kCaptureBuffers; ++i) {
        headers_[i] = AudioBufferHeader{};
        headers_[i].data = block_.get() + kBlockSize * i;
        headers_[i].lengthBytes = kBlockSize * sizeof(std::int16_t);
        headers_[i].userValue = static_cast<std::uint32_t>(i);
    }
    open_ = true;
    QueueCaptureBuffers();
    service_.Start();
}

void AudioCapture::QueueCaptureBuffers() {
    for (auto& header : headers_) {
        service_.Prepare(header);
        service_.Queue(header);
    }
}

void AudioCapture::CaptureCallback(const AudioBufferHeader& header) {
    CaptureStarted.store(true);
    PendingQueue.Append(header.userValue);
}

bool AudioCapture::HandOff(CaptureRing& ring) {
    if (!open_) return false;
    const std::uint32_t entry = PendingQueue.Take();
    if (entry == 0 || entry > kCaptureBuffers) return false;
    AudioBufferHeader& header = headers_[entry - 1];
    // The whole buffer, whatever the device reported as recorded.
    std::memcpy(ring.WriteSlot().data(), header.data, kBlockSize * sizeof(std::int16_t));
    ++ring.writeCounter;
    service_.Prepare(header);
    service_.Queue(header);
    return true;
}

void AudioCapture::CloseCapture() {
    if (!open_) return;
    service_.Stop();
    service_.Reset();
    for (auto& header : headers_) service_.Unprepare(header);
    open_ = false;
    service_.Close();
    block_.reset();
    for (auto& header : headers_) header.data = nullptr;
}

}  // namespace quellmark
