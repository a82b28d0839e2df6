#include "io/AudioPlayback.h"

#include <algorithm>

#include "io/AudioFormatFor.h"

namespace quellmark {

void AudioPlayback::OpenPlayback(std::int32_t sampleRate) {
    if (open_) return;
    if (!service_.Open(PcmMono16(sampleRate), *this)) {
        boxes_.Warning("Cannot Open Audio Output Device", kCwCaption);
        return;
    }
    block_.reset(new std::int16_t[kPlaybackBuffers * kBlockSize]());
    for (int b = 0; b < kPlaybackBuffers; ++b) {
        headers_[b] = AudioBufferHeader{};
        headers_[b].data = block_.get() + kBlockSize * b;
        headers_[b].lengthBytes = kBlockSize * sizeof(std::int16_t);
        headers_[b].userValue = static_cast<std::uint32_t>(b);
    }
    open_ = true;
    PrimePlayback();
}

// Every transmission starts with two buffers of silence; the device plays at
// once, there is no separate start.
void AudioPlayback::PrimePlayback() {
    for (auto& header : headers_) {
        service_.Prepare(header);
        std::fill_n(header.data, kBlockSize, std::int16_t{0});
        service_.Write(header);
    }
}

void AudioPlayback::PlaybackCallback(const AudioBufferHeader& header) {
    if (!Transmitting.load()) return;
    if (header.userValue >= kPlaybackBuffers) return;
    PlaybackDone[header.userValue].store(true);
}

void AudioPlayback::ClosePlayback() {
    if (!open_) return;
    service_.Reset();
    for (auto& header : headers_) service_.Unprepare(header);
    open_ = false;
    service_.Close();
    block_.reset();
    for (auto& header : headers_) header.data = nullptr;
}

}  // namespace quellmark
