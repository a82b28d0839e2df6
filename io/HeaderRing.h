#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "io/AudioService.h"

namespace quellmark {

// The buffers a device holds, oldest first, in a fixed ring. The owner guards
// it with its own lock; nothing here allocates, so the audio thread may use it.
class HeaderRing {
public:
    static constexpr std::size_t kCapacity = 8;

    bool Empty() const { return count_ == 0; }
    bool Full() const { return count_ == kCapacity; }
    std::size_t Size() const { return count_; }

    bool Contains(const AudioBufferHeader* header) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (slots_[(head_ + i) % kCapacity] == header) return true;
        }
        return false;
    }

    bool Push(AudioBufferHeader* header) {
        if (Full()) return false;
        slots_[(head_ + count_) % kCapacity] = header;
        ++count_;
        return true;
    }

    AudioBufferHeader* Front() const { return count_ == 0 ? nullptr : slots_[head_]; }

    AudioBufferHeader* Pop() {
        if (count_ == 0) return nullptr;
        AudioBufferHeader* header = slots_[head_];
        slots_[head_] = nullptr;
        head_ = (head_ + 1) % kCapacity;
        --count_;
        return header;
    }

    void Clear() {
        while (!Empty()) Pop();
        head_ = 0;
    }

private:
    std::array<AudioBufferHeader*, kCapacity> slots_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// Headers taken off the ring under the lock, handed to the sink after it is
// released so that the sink may take locks of its own.
struct CompletedHeaders {
    std::array<AudioBufferHeader*, HeaderRing::kCapacity> headers{};
    std::size_t count = 0;

    void Add(AudioBufferHeader* header) {
        if (count < headers.size()) headers[count++] = header;
    }
    void DeliverTo(AudioCompletionSink* sink) const {
        if (sink == nullptr) return;
        for (std::size_t i = 0; i < count; ++i) sink->BufferDone(*headers[i]);
    }
};

inline std::uint32_t SamplesIn(const AudioBufferHeader& header) { return header.lengthBytes / 2; }

}  // namespace quellmark
