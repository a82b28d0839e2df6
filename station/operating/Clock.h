#pragma once
#include <chrono>

#include "station/operating/ClockHealth.h"

namespace quellmark {

// Instants on the UTC time line (the system clock counts UTC seconds).
using UtcTime = std::chrono::system_clock::time_point;
using Duration = std::chrono::system_clock::duration;
// Instants of a clock that only runs forward, whatever is done to the UTC
// clock: for how long something has lasted.
using SteadyTime = std::chrono::steady_clock::time_point;

// Where the operating loop takes the time from: the system clock in the
// program, a clock the test sets in tests. Period boundaries and log times
// are UTC; operator inactivity and transmit time are measured on the steady
// clock, so that a step of the UTC clock neither stops nor prolongs them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime Now() const = 0;
    virtual SteadyTime Steady() const = 0;
    // Whether the UTC clock is kept right, and how well.
    virtual ClockSync Synchronisation() const = 0;
};

class SystemClock final : public Clock {
public:
    UtcTime Now() const override { return std::chrono::system_clock::now(); }
    SteadyTime Steady() const override { return std::chrono::steady_clock::now(); }
    ClockSync Synchronisation() const override { return ReadKernelClockSync(); }
};

}  // namespace quellmark
