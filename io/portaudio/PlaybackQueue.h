#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "io/AudioService.h"
#include "io/HeaderRing.h"

namespace quellmark {

// The buffers a playback device holds and how far the oldest has played.
// Output is taken from the oldest buffer; each finished one leaves the queue
// and is reported to the sink; with nothing queued the device plays silence.
class PlaybackQueue {
public:
    void Write(AudioBufferHeader& header);
    bool Holds(const AudioBufferHeader& header);

    void Play(std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink);
    void ReturnAll(AudioCompletionSink* sink);
    void Clear();

    std::uint64_t SilentSamples() const { return silent_.load(std::memory_order_relaxed); }

private:
    std::mutex lock_;  // guards ring_ and played_
    HeaderRing ring_;
    std::uint32_t played_ = 0;  // samples of the head buffer already played
    std::atomic<std::uint64_t> silent_{0};
};

}  // namespace quellmark
