#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "io/AudioService.h"

namespace quellmark::testing {

// Records every completion notice with a copy of the buffer as it was then.
class CollectingSink : public AudioCompletionSink {
public:
    struct Notice {
        std::uint32_t userValue;
        std::vector<std::int16_t> samples;
    };

    void BufferDone(const AudioBufferHeader& header) override {
        std::lock_guard<std::mutex> guard(lock_);
        notices_.push_back({header.userValue, std::vector<std::int16_t>(header.data, header.data + header.lengthBytes / 2)});
        arrived_.notify_all();
    }

    // Waits (generously) for `count` notices; false if they never come.
    bool WaitFor(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> lock(lock_);
        return arrived_.wait_for(lock, limit, [&] { return notices_.size() >= count; });
    }

    std::vector<Notice> Notices() const {
        std::lock_guard<std::mutex> guard(lock_);
        return notices_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Notice> notices_;
};

// Buffers of a given size carved from one block, as the station does.
struct BufferSet {
    BufferSet(std::size_t count, std::uint32_t samples) : block(count * samples, 0), headers(count) {
        for (std::size_t i = 0; i < count; ++i) {
            headers[i].data = block.data() + i * samples;
            headers[i].lengthBytes = samples * 2;
            headers[i].userValue = static_cast<std::uint32_t>(i);
        }
    }
    std::vector<std::int16_t> block;
    std::vector<AudioBufferHeader> headers;
};

}  // namespace quellmark::testing
