#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "io/AudioService.h"
#include "io/HeaderRing.h"

namespace quellmark {

// The buffers a capture device holds and how far the oldest is filled.
// Incoming samples go into the oldest buffer; each full one leaves the queue
// and is reported to the sink after the lock is released. Safe to fill from
// the audio thread: nothing here allocates or blocks for long.
class CaptureQueue {
public:
    void Queue(AudioBufferHeader& header);  // a buffer already held is not queued twice
    bool Holds(const AudioBufferHeader& header);

    // Samples with no buffer to take them are counted as dropped; null
    // samples stand for silence.
    void Fill(const std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink);
    // The buffer being filled comes back as it is, reported as complete.
    void ReturnHead(AudioCompletionSink* sink);
    // Every held buffer comes back, oldest first.
    void ReturnAll(AudioCompletionSink* sink);
    void Clear();  // forgets the buffers without reporting them

    std::uint64_t DroppedSamples() const { return dropped_.load(std::memory_order_relaxed); }

private:
    std::mutex lock_;  // guards ring_ and filled_
    HeaderRing ring_;
    std::uint32_t filled_ = 0;  // samples already in the head buffer
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace quellmark
