/*
 * Plays a recording device as a queue of borrowed buffer headers: Queue adds at the back, while
 * Complete, Stop and Reset take headers out and hand them to the sink given to Open. One mutex
 * guards the queue, the sink and the recording flag, because completions may run on another thread
 * than the calls that queue and stop. Buffers go back through Notify with the mutex released, so
 * the sink may call into the device again.
 */
#include "tests/support/FakeAudioInput.h"

#include <algorithm>

namespace quellmark::fakes {

bool FakeAudioInput::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    std::lock_guard<std::mutex> guard(lock_);
    ++opens;
    lastFormat = format;
    if (failOpen) return false;
    sink_ = &sink;
    isOpen = true;
    return true;
}

void FakeAudioInput::Prepare(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    ++prepares;
    header.prepared = true;
}

void FakeAudioInput::Queue(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    queueLog.push_back(header.userValue);
    queued_.push_back(&header);
}

void FakeAudioInput::Start() {
    std::lock_guard<std::mutex> guard(lock_);
    ++starts;
    recording_ = true;
}

// The buffer being filled comes back at once; the others stay queued.
void FakeAudioInput::Stop() {
    // Waits before taking the lock, so a held gate blocks this caller while Complete and Queue
    // keep working.
    stopGate.PassThrough();
    AudioBufferHeader* filling = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++stops;
        if (recording_) filling = PopQueued();
        recording_ = false;
    }
    if (filling != nullptr) Notify(filling);
}

void FakeAudioInput::Reset() {
    std::deque<AudioBufferHeader*> returned;
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++resets;
        // Emptied in one step, so a buffer the sink queues again during the loop below is not
        // returned twice.
        returned.swap(queued_);
        recording_ = false;
    }
    for (AudioBufferHeader* header : returned) Notify(header);
}

void FakeAudioInput::Unprepare(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    ++unprepares;
    header.prepared = false;
}

void FakeAudioInput::Close() {
    std::lock_guard<std::mutex> guard(lock_);
    ++closes;
    isOpen = false;
    sink_ = nullptr;
}

// The caller must hold lock_, which cannot be locked twice by one thread.
AudioBufferHeader* FakeAudioInput::PopQueued() {
    if (queued_.empty()) return nullptr;
    AudioBufferHeader* header = queued_.front();
    queued_.pop_front();
    return header;
}

void FakeAudioInput::Notify(AudioBufferHeader* header) {
    AudioCompletionSink* sink = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Null after Close; the buffer is then dropped without a report.
        sink = sink_;
    }
    if (sink != nullptr) sink->BufferDone(*header);
}

bool FakeAudioInput::Complete(const std::vector<std::int16_t>& samples) {
    AudioBufferHeader* header = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        header = PopQueued();
    }
    if (header == nullptr) return false;
    // A 4096-byte buffer holds 2048 samples: 2050 given lose the last 2, 2000 given are followed
    // by 48 zeros.
    const std::size_t capacity = header->lengthBytes / sizeof(std::int16_t);
    const std::size_t n = std::min(capacity, samples.size());
    std::copy_n(samples.begin(), n, header->data);
    std::fill(header->data + n, header->data + capacity, std::int16_t{0});
    Notify(header);
    return true;
}

void FakeAudioInput::StartCompletionThread(int count) {
    completionThread_ = std::thread([this, count] {
        // k advances only after a completion, so the thread ends, and can be joined, once count
        // buffers have been queued and filled.
        for (int k = 0; k < count;) {
            if (Complete(std::vector<std::int16_t>(2048, static_cast<std::int16_t>(k + 1))))
                ++k;
            else
                std::this_thread::yield();
        }
    });
}

void FakeAudioInput::JoinCompletionThread() {
    if (completionThread_.joinable()) completionThread_.join();
}

std::vector<std::uint32_t> FakeAudioInput::QueuedBuffers() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::uint32_t> values;
    for (const AudioBufferHeader* header : queued_) values.push_back(header->userValue);
    return values;
}

}  // namespace quellmark::fakes
