#include "io/portaudio/CaptureQueue.h"

#include <algorithm>
#include <cstring>

namespace quellmark {

void CaptureQueue::Queue(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ring_.Contains(&header)) ring_.Push(&header);
}

bool CaptureQueue::Holds(const AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    return ring_.Contains(&header);
}

void CaptureQueue::Fill(const std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink) {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        while (frames > 0) {
            AudioBufferHeader* head = ring_.Front();
            if (head == nullptr) {
                dropped_.fetch_add(frames, std::memory_order_relaxed);
                break;
            }
            const std::uint32_t room = SamplesIn(*head) - filled_;
            const auto n = static_cast<std::uint32_t>(std::min<unsigned long>(room, frames));
            if (samples != nullptr) {
                std::memcpy(head->data + filled_, samples, n * sizeof(std::int16_t));
                samples += n;
            } else {
                std::memset(head->data + filled_, 0, n * sizeof(std::int16_t));
            }
            filled_ += n;
            frames -= n;
            if (filled_ == SamplesIn(*head)) {
                done.Add(ring_.Pop());
                filled_ = 0;
            }
        }
    }
    done.DeliverTo(sink);
}

void CaptureQueue::ReturnHead(AudioCompletionSink* sink) {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!ring_.Empty()) done.Add(ring_.Pop());
        filled_ = 0;
    }
    done.DeliverTo(sink);
}

void CaptureQueue::ReturnAll(AudioCompletionSink* sink) {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        while (!ring_.Empty()) done.Add(ring_.Pop());
        filled_ = 0;
    }
    done.DeliverTo(sink);
}

void CaptureQueue::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    ring_.Clear();
    filled_ = 0;
}

}  // namespace quellmark
