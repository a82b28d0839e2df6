/*
 * Reads the kernel's clock state and grades it for the operator. JudgeClock works only on the
 * values handed to it, so it can be tried without a real clock.
 */
#include "station/operating/ClockHealth.h"

#include <sys/timex.h>

#include <cstdio>

namespace quellmark {

ClockSync ReadKernelClockSync() {
    struct timex state {};
    state.modes = 0;  // read only
    const int result = ::adjtimex(&state);
    ClockSync sync;
    if (result < 0) {
        sync.readable = false;
        return sync;
    }
    sync.synchronised = result != TIME_ERROR && (state.status & STA_UNSYNC) == 0;
    // The kernel counts in microseconds: 20000 becomes 0.02 s.
    sync.estimatedError = static_cast<double>(state.esterror) / 1e6;
    return sync;
}

ClockHealth JudgeClock(const ClockSync& sync) {
    ClockHealth health;
    // Both early returns leave the grade at its default, Poor.
    if (!sync.readable) {
        health.text = "clock state unknown";
        return health;
    }
    if (!sync.synchronised) {
        health.text = "clock not synchronised";
        return health;
    }
    char text[48];
    std::snprintf(text, sizeof text, "clock +-%.3f s", sync.estimatedError);
    health.text = text;
    // The limits belong to the better grade: exactly 0.3 s is still Good, exactly 1.0 s still
    // Fair.
    health.grade = sync.estimatedError > 1.0 ? ClockGrade::Poor
                   : sync.estimatedError > 0.3 ? ClockGrade::Fair
                                               : ClockGrade::Good;
    return health;
}

}  // namespace quellmark
