#include "io/portaudio/PortAudioPlayback.h"

#include <cstdio>

#include "io/portaudio/PortAudioStream.h"
#include "io/portaudio/RateConverter.h"

namespace quellmark {

PortAudioPlayback::PortAudioPlayback(const char* deviceName, DeviceRate rate) : rate_(rate) {
    std::snprintf(deviceName_.data(), deviceName_.size(), "%s", deviceName != nullptr ? deviceName : "");
}

PortAudioPlayback::~PortAudioPlayback() { Close(); }

bool PortAudioPlayback::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    if (stream_ != nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "audio output is already open");
        return false;
    }
    if (!session_.Ok()) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot initialise PortAudio: %s", session_.ErrorText());
        return false;
    }
    double opened = 0;
    PaStream* stream = OpenMonoStream(AudioDirection::Output, deviceName_.data(), format, rate_.requested,
                                      &PortAudioPlayback::Callback, this, opened, lastError_);
    if (stream == nullptr) return false;
    converter_.reset();
    if (opened != format.samplesPerSecond) {
        converter_ = std::make_unique<PlaybackConverter>(opened, rate_.ppm, buffers_);
        if (!converter_->Ok()) {
            std::snprintf(lastError_.data(), lastError_.size(), "cannot convert %u samples/s to %.0f",
                          unsigned(format.samplesPerSecond), opened);
            Pa_CloseStream(stream);
            converter_.reset();
            return false;
        }
    }
    openedRate_ = opened;
    clock_.NewStream(opened);
    sink_ = &sink;
    // Playback has no separate start: the device plays silence until the
    // first buffer is written.
    const PaError error = Pa_StartStream(stream);
    if (error != paNoError) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot start audio output: %s", Pa_GetErrorText(error));
        Pa_CloseStream(stream);
        sink_ = nullptr;
        return false;
    }
    stream_ = stream;
    lastError_[0] = '\0';
    return true;
}

void PortAudioPlayback::Prepare(AudioBufferHeader& header) { header.prepared = true; }

void PortAudioPlayback::Write(AudioBufferHeader& header) {
    if (stream_ == nullptr || !header.prepared) return;
    buffers_.Write(header);
}

void PortAudioPlayback::Reset() {
    if (stream_ == nullptr) return;
    // Playback runs from open to close: a stream that stopped by itself has
    // lost its device.
    if (Pa_IsStreamActive(stream_) != 1) broken_ = true;
    Pa_AbortStream(stream_);  // drops what the device still holds; returns once the callback has finished
    buffers_.ReturnAll(sink_);
    if (converter_ != nullptr) converter_->Reset();
    clock_.NewStream(openedRate_);  // the time the stream stood still is no measure of the card
    // Ready for the next write, like a freshly opened device. A stream that
    // cannot start again (its sound server died) is left in a state that
    // PortAudio's own close aborts the program on: it is abandoned instead.
    if (Pa_StartStream(stream_) != paNoError) broken_ = true;
}

void PortAudioPlayback::Unprepare(AudioBufferHeader& header) {
    if (!buffers_.Holds(header)) header.prepared = false;
}

void PortAudioPlayback::Close() {
    if (stream_ == nullptr) return;
    if (broken_ || Pa_IsStreamActive(stream_) != 1) {
        session_.Abandon();
    } else {
        Pa_CloseStream(stream_);
    }
    broken_ = false;
    stream_ = nullptr;
    sink_ = nullptr;
    buffers_.Clear();
}

int PortAudioPlayback::Callback(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                                PaStreamCallbackFlags flags, void* self) {
    auto* playback = static_cast<PortAudioPlayback*>(self);
    if ((flags & paOutputUnderflow) != 0) playback->outputUnderflows_.fetch_add(1, std::memory_order_relaxed);
    playback->clock_.Count(frames);
    auto* samples = static_cast<std::int16_t*>(output);
    if (playback->converter_ == nullptr) {
        playback->buffers_.Play(samples, frames, playback->sink_);
    } else {
        playback->converter_->Render(samples, frames, playback->sink_);
    }
    return paContinue;
}

}  // namespace quellmark
