/*
 * Blocks three termination signals for the lifetime of an object and lets work poll whether one
 * has arrived.
 */
#include "tools/Interruption.h"

namespace quellmark {
namespace {

sigset_t TerminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

HeldTerminationSignals::HeldTerminationSignals() {
    const sigset_t held = TerminationSignals();
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

// Restores the saved mask instead of unblocking the three, so a signal that was already blocked
// beforehand stays blocked.
HeldTerminationSignals::~HeldTerminationSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

bool TerminationPending() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1 ||
           sigismember(&pending, SIGHUP) == 1;
}

}  // namespace quellmark
