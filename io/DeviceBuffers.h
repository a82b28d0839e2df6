#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "core/Tables.h"
#include "io/AudioService.h"

namespace quellmark {

// N device buffers of one block each, in one zeroed allocation, each header
// carrying its buffer's number. Capture and playback set theirs up when the
// device opens and give them up once a close has finished; a close that
// overran leaves them to the device worker, so they are kept until then.
template <int N>
class DeviceBuffers {
public:
    void SetUp() {
        block_.reset(new std::int16_t[N * kBlockSize]());
        for (int i = 0; i < N; ++i) {
            AudioBufferHeader& header = headers_[i];
            header = AudioBufferHeader{};
            header.data = block_.get() + kBlockSize * i;
            header.lengthBytes = kBlockSize * sizeof(std::int16_t);
            header.userValue = static_cast<std::uint32_t>(i);
        }
    }

    void Release() {
        block_.reset();
        for (auto& header : headers_) header.data = nullptr;
    }

    AudioBufferHeader& operator[](int i) { return headers_[i]; }
    const AudioBufferHeader& operator[](int i) const { return headers_[i]; }
    auto begin() { return headers_.begin(); }
    auto end() { return headers_.end(); }

private:
    std::unique_ptr<std::int16_t[]> block_;
    std::array<AudioBufferHeader, N> headers_{};
};

}  // namespace quellmark
