#pragma once
#include <cstdint>

#include "io/AudioService.h"
#include "io/portaudio/HeaderQueue.h"

namespace quellmark {

// The buffers a capture device holds and how far the oldest is filled.
// Incoming samples go into the oldest buffer; each full one leaves the queue
// and is reported to the sink after the lock is released. Safe to fill from
// the audio thread: nothing here allocates or blocks for long.
class CaptureQueue {
public:
    // A buffer already held is not queued twice.
    void Queue(AudioBufferHeader& header) { buffers_.Add(header); }
    bool Holds(const AudioBufferHeader& header) { return buffers_.Holds(header); }

    // Samples with no buffer to take them are counted as dropped; null
    // samples stand for silence.
    void Fill(const std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink);
    // The buffer being filled comes back as it is, reported as complete.
    void ReturnHead(AudioCompletionSink* sink) { buffers_.ReturnHead(sink); }
    // Every held buffer comes back, oldest first.
    void ReturnAll(AudioCompletionSink* sink) { buffers_.ReturnAll(sink); }
    void Clear() { buffers_.Clear(); }  // forgets the buffers without reporting them

    std::uint64_t DroppedSamples() const { return buffers_.UnservedSamples(); }

private:
    HeaderQueue buffers_;
};

}  // namespace quellmark
