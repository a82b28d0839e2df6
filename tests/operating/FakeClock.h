#pragma once
#include <chrono>

#include "station/operating/Clock.h"

namespace quellmark::fakes {

// A clock that stands still until the test moves it: Advance() lets time
// pass, StepUtc() sets the UTC clock forward or back as an operator or a
// time service would, with no time passing.
class FakeClock final : public Clock {
public:
    explicit FakeClock(UtcTime start) : now_(start) {}
    UtcTime Now() const override { return now_; }
    SteadyTime Steady() const override { return steady_; }
    void Advance(Duration step) {
        now_ += step;
        steady_ += std::chrono::duration_cast<SteadyTime::duration>(step);
    }
    void StepUtc(Duration step) { now_ += step; }
    ClockSync Synchronisation() const override { return sync_; }
    void SetSynchronisation(const ClockSync& sync) { sync_ = sync; }

private:
    UtcTime now_;
    SteadyTime steady_ = SteadyTime(std::chrono::hours(1000));
    ClockSync sync_{true, true, 0.005};
};

// 2026-12-16 at the given UTC time of day.
inline UtcTime Utc(int hours, int minutes, double seconds) {
    using namespace std::chrono;
    const sys_days day = year{2026} / December / 16;
    return UtcTime(day) + hours * 1h + minutes * 1min +
           duration_cast<Duration>(duration<double>(seconds));
}

}  // namespace quellmark::fakes
