#pragma once
#include <signal.h>

namespace quellmark {

// While an object of this class lives, SIGINT, SIGTERM and SIGHUP are held
// pending instead of ending the tool at once, so that a long run can remove
// its temporary outputs first: the work polls TerminationPending() once per
// block and returns with its outputs discarded; when the object goes away the
// held signal is delivered and ends the process as it would have at once.
class HeldTerminationSignals {
public:
    HeldTerminationSignals();
    HeldTerminationSignals(const HeldTerminationSignals&) = delete;
    HeldTerminationSignals& operator=(const HeldTerminationSignals&) = delete;
    ~HeldTerminationSignals();

private:
    sigset_t previous_{};
};

// True when a held termination signal waits to be delivered.
bool TerminationPending();

// The refusal text of a run stopped that way.
inline constexpr const char* kInterruptedText = "interrupted: not written";

}  // namespace quellmark
