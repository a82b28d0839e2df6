#include "io/portaudio/PortAudioCapture.h"

#include <cstdio>

#include "io/portaudio/PortAudioStream.h"

namespace quellmark {

PortAudioCapture::PortAudioCapture(const char* deviceName) {
    std::snprintf(deviceName_.data(), deviceName_.size(), "%s", deviceName != nullptr ? deviceName : "");
}

PortAudioCapture::~PortAudioCapture() { Close(); }

bool PortAudioCapture::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    if (stream_ != nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "audio input is already open");
        return false;
    }
    if (!session_.Ok()) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot initialise PortAudio: %s", session_.ErrorText());
        return false;
    }
    stream_ = OpenMonoStream(AudioDirection::Input, deviceName_.data(), format, &PortAudioCapture::Callback, this,
                             lastError_);
    if (stream_ == nullptr) return false;
    sink_ = &sink;
    started_ = false;
    lastError_[0] = '\0';
    return true;
}

void PortAudioCapture::Prepare(AudioBufferHeader& header) { header.prepared = true; }

void PortAudioCapture::Queue(AudioBufferHeader& header) {
    if (stream_ == nullptr || !header.prepared) return;
    buffers_.Queue(header);
}

void PortAudioCapture::Start() {
    if (stream_ == nullptr || started_) return;
    if (Pa_StartStream(stream_) == paNoError) started_ = true;
}

void PortAudioCapture::Stop() {
    if (stream_ == nullptr || !started_) return;
    Pa_StopStream(stream_);  // returns once the callback has finished
    started_ = false;
    buffers_.ReturnHead(sink_);
}

void PortAudioCapture::Reset() {
    if (stream_ == nullptr) return;
    if (started_) Pa_AbortStream(stream_);
    started_ = false;
    buffers_.ReturnAll(sink_);
}

void PortAudioCapture::Unprepare(AudioBufferHeader& header) {
    if (!buffers_.Holds(header)) header.prepared = false;  // a queued buffer stays with the device
}

void PortAudioCapture::Close() {
    if (stream_ == nullptr) return;
    Pa_CloseStream(stream_);  // aborts a running stream first
    stream_ = nullptr;
    started_ = false;
    sink_ = nullptr;
    buffers_.Clear();
}

int PortAudioCapture::Callback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                               PaStreamCallbackFlags flags, void* self) {
    auto* capture = static_cast<PortAudioCapture*>(self);
    if ((flags & paInputOverflow) != 0) capture->inputOverflows_.fetch_add(1, std::memory_order_relaxed);
    capture->buffers_.Fill(static_cast<const std::int16_t*>(input), frames, capture->sink_);
    return paContinue;
}

}  // namespace quellmark
