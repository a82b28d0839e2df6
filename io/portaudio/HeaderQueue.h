#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "io/AudioService.h"
#include "io/HeaderRing.h"

namespace quellmark {

// The buffers a PortAudio device holds and how far the oldest is used, for
// capture (filled) and playback (played) alike. Samples pass through the
// oldest buffer; each used-up one leaves the queue and is reported to the sink
// after the lock is released, so that the sink may take locks of its own.
// Safe in the audio callback: nothing here allocates, and the lock is held
// only while samples are copied.
class HeaderQueue {
public:
    void Add(AudioBufferHeader& header);  // a buffer already held is not queued twice
    bool Holds(const AudioBufferHeader& header);

    // Moves `frames` samples through the held buffers, oldest first:
    // `transfer(bufferSamples, n)` copies n samples at the used-up point of
    // the head buffer; when no buffer is left, `unserved(frames)` gets the
    // rest, which is also counted (UnservedSamples).
    template <typename Transfer, typename Unserved>
    void Pass(unsigned long frames, AudioCompletionSink* sink, Transfer transfer, Unserved unserved) {
        CompletedHeaders done;
        {
            std::lock_guard<std::mutex> guard(lock_);
            while (frames > 0) {
                AudioBufferHeader* head = ring_.Front();
                if (head == nullptr) {
                    unserved(frames);
                    unserved_.fetch_add(frames, std::memory_order_relaxed);
                    break;
                }
                const std::uint32_t left = SamplesIn(*head) - used_;
                const auto n = static_cast<std::uint32_t>(std::min<unsigned long>(left, frames));
                transfer(head->data + used_, n);
                used_ += n;
                frames -= n;
                if (used_ == SamplesIn(*head)) {
                    done.Add(ring_.Pop());
                    used_ = 0;
                }
            }
        }
        done.DeliverTo(sink);
    }

    // The head buffer comes back as it is, reported as complete.
    void ReturnHead(AudioCompletionSink* sink);
    // Every held buffer comes back, oldest first.
    void ReturnAll(AudioCompletionSink* sink);
    void Clear();  // forgets the buffers without reporting them

    // Samples that found no buffer (dropped input, or silence played).
    std::uint64_t UnservedSamples() const { return unserved_.load(std::memory_order_relaxed); }

private:
    // Up to `most` buffers come back, oldest first; the next starts afresh.
    void ReturnOldest(std::size_t most, AudioCompletionSink* sink);

    std::mutex lock_;  // guards ring_ and used_
    HeaderRing ring_;
    std::uint32_t used_ = 0;  // samples of the head buffer already filled or played
    std::atomic<std::uint64_t> unserved_{0};
};

}  // namespace quellmark
