#pragma once
#include <chrono>

namespace quellmark {

// Where a file device reads the time: the steady clock, or a test's clock
// that runs with it from a moved origin (to let a transmit period pass
// without waiting for it). Devices wait on durations from this time, so it
// may differ from the steady clock by a fixed amount, not run at another rate.
class SteadyTime {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~SteadyTime() = default;
    virtual Clock::time_point Now() const = 0;
};

}  // namespace quellmark
