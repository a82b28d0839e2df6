#pragma once
#include <string>

namespace quellmark {

// What the kernel says of the system clock's synchronisation (adjtimex with
// no modes set: a read that needs no privilege). The program never sets it.
struct ClockSync {
    bool readable = true;        // false: the kernel could not be asked
    bool synchronised = false;   // a time service disciplines the clock
    double estimatedError = 0;   // seconds
};
ClockSync ReadKernelClockSync();

// How far the UTC periods can be trusted: meteor-scatter periods need the
// clock within a second; above 0.3 s the partner's period is already cut.
enum class ClockGrade { Good, Fair, Poor };
struct ClockHealth {
    ClockGrade grade = ClockGrade::Poor;
    std::string text;  // "clock +-0.02 s", "clock not synchronised"
};
ClockHealth JudgeClock(const ClockSync& sync);

}  // namespace quellmark
