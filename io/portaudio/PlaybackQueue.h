#pragma once
#include <cstdint>

#include "io/AudioService.h"
#include "io/portaudio/HeaderQueue.h"

namespace quellmark {

// The buffers a playback device holds and how far the oldest has played.
// Output is taken from the oldest buffer; each finished one leaves the queue
// and is reported to the sink; with nothing queued the device plays silence.
class PlaybackQueue {
public:
    void Write(AudioBufferHeader& header) { buffers_.Add(header); }
    bool Holds(const AudioBufferHeader& header) { return buffers_.Holds(header); }

    void Play(std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink);
    void ReturnAll(AudioCompletionSink* sink) { buffers_.ReturnAll(sink); }
    void Clear() { buffers_.Clear(); }

    std::uint64_t SilentSamples() const { return buffers_.UnservedSamples(); }

private:
    HeaderQueue buffers_;
};

}  // namespace quellmark
