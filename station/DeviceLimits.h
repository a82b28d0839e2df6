#pragma once
#include <chrono>
#include <cstdint>

namespace quellmark {

// How long the station waits on its audio devices before it treats one as
// gone. Buffers complete every 186 ms, so these are many buffers long.
struct DeviceLimits {
    // Open, start, stop, reset, close: each on the device worker.
    std::chrono::milliseconds operation{1000};
    // No capture buffer for this long while capture is open: the input is
    // lost, and reopened every `captureRetry` until it is back.
    std::chrono::milliseconds captureStall{3000};
    std::chrono::milliseconds captureRetry{5000};
    // No playback buffer finished for this long while transmitting: the
    // output is lost, and transmitting stops.
    std::chrono::milliseconds playbackStall{800};
    // The first buffer after an open may take longer: a sound server fills
    // its own buffer first (about 2 s through PulseAudio).
    std::chrono::milliseconds firstBuffer{4000};
    // Opening a stream takes a sound server longer than ending one.
    std::chrono::milliseconds open{3000};
};

// Notices when a count that keeps rising while a device works (its buffer
// notices) stands still for longer than a limit.
class StallWatch {
public:
    using Clock = std::chrono::steady_clock;

    // The device was opened: its first buffer is given `firstLimit`.
    void Restart(Clock::time_point now, std::uint32_t count) {
        count_ = count;
        since_ = now;
        started_ = false;
    }
    bool Stalled(Clock::time_point now, std::uint32_t count, Clock::duration limit, Clock::duration firstLimit) {
        if (count != count_) {
            count_ = count;
            since_ = now;
            started_ = true;
            return false;
        }
        return now - since_ >= (started_ ? limit : firstLimit);
    }

private:
    std::uint32_t count_ = 0;
    bool started_ = false;
    Clock::time_point since_{};
};

}  // namespace quellmark
