/*
 * Runs a PortAudio input stream whose callback hands samples to the buffer queue, through a
 * converter when the card's rate differs from the requested format. Open leaves the stream
 * stopped; buffers must be prepared before Queue accepts them, and Start sets them filling. A lost
 * device noticed in Start, Stop or Reset is remembered in broken_ until Close, which then abandons
 * the session instead of closing the stream.
 */
#include "io/portaudio/PortAudioCapture.h"

#include <cstdio>

#include "io/portaudio/PortAudioStream.h"
#include "io/portaudio/RateConverter.h"

namespace quellmark {

PortAudioCapture::PortAudioCapture(const char* deviceName, DeviceRate rate) : rate_(rate) {
    // A null name becomes the empty one, meaning the default device; names over 255 characters are
    // cut.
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
    double opened = 0;
    // The handle stays local until the converter is ready, so a failed Open leaves stream_ null
    // and can be tried again.
    PaStream* stream = OpenMonoStream(AudioDirection::Input, deviceName_.data(), format, rate_.requested,
                                      &PortAudioCapture::Callback, this, opened, lastError_);
    if (stream == nullptr) return false;
    converter_.reset();
    if (opened != format.samplesPerSecond) {
        // A card opened at 48000 for an 11025 format gets a converter; at equal rates there is
        // none, and ppm has no effect.
        converter_ = std::make_unique<CaptureConverter>(opened, rate_.ppm);
        if (!converter_->Ok()) {
            std::snprintf(lastError_.data(), lastError_.size(), "cannot convert %.0f samples/s to %u", opened,
                          unsigned(format.samplesPerSecond));
            Pa_CloseStream(stream);
            converter_.reset();
            return false;
        }
    }
    openedRate_ = opened;
    clock_.NewStream(opened);
    stream_ = stream;
    // Only the address is kept, so the sink must outlive the open stream.
    sink_ = &sink;
    started_ = false;
    lastError_[0] = '\0';
    return true;
}

void PortAudioCapture::Prepare(AudioBufferHeader& header) { header.prepared = true; }

void PortAudioCapture::Queue(AudioBufferHeader& header) {
    // A refused buffer is not reported to the sink, so no completion will follow for it.
    if (stream_ == nullptr || !header.prepared) return;
    buffers_.Queue(header);
}

void PortAudioCapture::Start() {
    if (stream_ == nullptr || started_) return;
    if (converter_ != nullptr) converter_->Reset();
    clock_.NewStream(openedRate_);  // the time the stream stood still is no measure of the card
    // A stream that cannot start (its sound server died) is left in a state
    // that PortAudio's own close aborts the program on: it is abandoned.
    if (Pa_StartStream(stream_) == paNoError) {
        started_ = true;
    } else {
        broken_ = true;
    }
}

void PortAudioCapture::Stop() {
    if (stream_ == nullptr || !started_) return;
    // A started stream that stopped by itself has lost its device.
    if (Pa_IsStreamActive(stream_) != 1) broken_ = true;
    Pa_StopStream(stream_);  // returns once the callback has finished
    started_ = false;
    // Only the head, perhaps partly filled, goes back; later buffers stay queued for the next
    // Start.
    buffers_.ReturnHead(sink_);
}

void PortAudioCapture::Reset() {
    if (stream_ == nullptr) return;
    // Asked before the abort, because an aborted stream is inactive too and would pass for a lost
    // device.
    if (started_ && Pa_IsStreamActive(stream_) != 1) broken_ = true;
    if (started_) Pa_AbortStream(stream_);
    started_ = false;
    buffers_.ReturnAll(sink_);
}

void PortAudioCapture::Unprepare(AudioBufferHeader& header) {
    if (!buffers_.Holds(header)) header.prepared = false;  // a queued buffer stays with the device
}

void PortAudioCapture::Close() {
    if (stream_ == nullptr) return;
    // The started_ test matters: a stream that was stopped or never started is inactive without
    // having lost anything.
    if (broken_ || (started_ && Pa_IsStreamActive(stream_) != 1)) {
        session_.Abandon();
    } else {
        Pa_CloseStream(stream_);  // aborts a running stream first
    }
    broken_ = false;
    stream_ = nullptr;
    started_ = false;
    sink_ = nullptr;
    // Buffers still held get no completion here; a caller that wants them reported calls Reset
    // first.
    buffers_.Clear();
}

int PortAudioCapture::Callback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                               PaStreamCallbackFlags flags, void* self) {
    auto* capture = static_cast<PortAudioCapture*>(self);
    if ((flags & paInputOverflow) != 0) capture->inputOverflows_.fetch_add(1, std::memory_order_relaxed);
    // Counts the card's own frames, before conversion, because the meter compares them with the
    // rate the card was opened at.
    capture->clock_.Count(frames);
    const auto* samples = static_cast<const std::int16_t*>(input);
    if (capture->converter_ == nullptr) {
        capture->buffers_.Fill(samples, frames, capture->sink_);
    } else {
        capture->converter_->Convert(samples, frames, [capture](const std::int16_t* converted, unsigned long n) {
            capture->buffers_.Fill(converted, n, capture->sink_);
        });
    }
    return paContinue;
}

}  // namespace quellmark
