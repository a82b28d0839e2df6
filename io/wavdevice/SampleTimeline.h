#pragma once
#include <chrono>
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// The times at which the samples of a file device's stream fall due on the
// steady clock, at a fixed sample rate: stream sample n is due n / rate
// seconds after the origin, the time of sample 0.
class SampleTimeline {
public:
    using Clock = std::chrono::steady_clock;

    void SetRate(std::uint32_t samplesPerSecond) { rate_ = samplesPerSecond; }

    // Moves the origin so that `streamSample` falls due at `time`: the
    // stream goes on from there.
    void Anchor(std::uint64_t streamSample, Clock::time_point time) { origin_ = time - Span(streamSample); }

    Clock::time_point TimeOf(std::uint64_t streamSample) const { return origin_ + Span(streamSample); }

    // The stream sample due at `time` (0 before the origin).
    std::uint64_t SampleAt(Clock::time_point time) const {
        if (time <= origin_) return 0;
        const double seconds = std::chrono::duration<double>(time - origin_).count();
        return static_cast<std::uint64_t>(seconds * rate_);
    }

private:
    Clock::duration Span(std::uint64_t samples) const {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(samples) / rate_));
    }

    Clock::time_point origin_{};
    std::uint32_t rate_ = kDeviceSampleRate;
};

}  // namespace quellmark
