/*
 * Guards the ring of held buffers and the head's fill position with one lock. Buffers taken back
 * are gathered under it and delivered once it is released.
 */
#include "io/portaudio/HeaderQueue.h"

namespace quellmark {

void HeaderQueue::Add(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ring_.Contains(&header)) ring_.Push(&header);
}

bool HeaderQueue::Holds(const AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    return ring_.Contains(&header);
}

void HeaderQueue::ReturnHead(AudioCompletionSink* sink) { ReturnOldest(1, sink); }

void HeaderQueue::ReturnAll(AudioCompletionSink* sink) { ReturnOldest(HeaderRing::kCapacity, sink); }

void HeaderQueue::ReturnOldest(std::size_t most, AudioCompletionSink* sink) {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (std::size_t i = 0; i < most && !ring_.Empty(); ++i) done.Add(ring_.Pop());
        // The position belonged to the buffer just removed; kept, it would make the next one start
        // partway in.
        used_ = 0;
    }
    done.DeliverTo(sink);
}

void HeaderQueue::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    ring_.Clear();
    used_ = 0;
}

}  // namespace quellmark
