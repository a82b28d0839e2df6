#pragma once
#include "station/operating/Clock.h"

namespace quellmark {

// Stops a transmitter that nobody watches: runs while a schedule is armed or
// a continuous "Tx ON" sends, and expires once `limit` has passed since it
// started or since the operator last touched the transmit buffer or a button.
// Measured on the steady clock: a UTC clock stepped back does not postpone it.
class TransmitWatchdog {
public:
    explicit TransmitWatchdog(Duration limit) : limit_(limit) {}

    void SetLimit(Duration limit) { limit_ = limit; }
    Duration Limit() const { return limit_; }

    void Start(SteadyTime now) {
        running_ = true;
        lastActivity_ = now;
    }
    void Stop() { running_ = false; }
    void Touch(SteadyTime now) { lastActivity_ = now; }

    bool Running() const { return running_; }
    bool Expired(SteadyTime now) const { return running_ && now - lastActivity_ >= limit_; }

private:
    Duration limit_;
    bool running_ = false;
    SteadyTime lastActivity_{};
};

}  // namespace quellmark
