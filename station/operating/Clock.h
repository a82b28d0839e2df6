#pragma once
#include <chrono>

namespace quellmark {

// Instants on the UTC time line (the system clock counts UTC seconds).
using UtcTime = std::chrono::system_clock::time_point;
using Duration = std::chrono::system_clock::duration;

// Where the operating loop takes the time from: the system clock in the
// program, a clock the test sets in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    UtcTime Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace quellmark
