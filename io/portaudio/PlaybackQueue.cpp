#include "io/portaudio/PlaybackQueue.h"

#include <algorithm>
#include <cstring>

namespace quellmark {

void PlaybackQueue::Write(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ring_.Contains(&header)) ring_.Push(&header);
}

bool PlaybackQueue::Holds(const AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    return ring_.Contains(&header);
}

void PlaybackQueue::Play(std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink) {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        while (frames > 0) {
            AudioBufferHeader* head = ring_.Front();
            if (head == nullptr) {
                std::memset(samples, 0, frames * sizeof(std::int16_t));
                silent_.fetch_add(frames, std::memory_order_relaxed);
                break;
            }
            const std::uint32_t left = SamplesIn(*head) - played_;
            const auto n = static_cast<std::uint32_t>(std::min<unsigned long>(left, frames));
            std::memcpy(samples, head->data + played_, n * sizeof(std::int16_t));
            samples += n;
            played_ += n;
            frames -= n;
            if (played_ == SamplesIn(*head)) {
                done.Add(ring_.Pop());
                played_ = 0;
            }
        }
    }
    done.DeliverTo(sink);
}

void PlaybackQueue::ReturnAll(AudioCompletionSink* sink) {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        while (!ring_.Empty()) done.Add(ring_.Pop());
        played_ = 0;
    }
    done.DeliverTo(sink);
}

void PlaybackQueue::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    ring_.Clear();
    played_ = 0;
}

}  // namespace quellmark
