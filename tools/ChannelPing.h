#pragma once

namespace quellmark {

inline constexpr double kPingRiseSeconds = 0.005;

// Amplitude envelope of one meteor ping: zero before `at`, a raised-cosine
// rise from 0 to 1 over kPingRiseSeconds, then an exponential decay
// exp(-t / tau) chosen so that the amplitude has fallen by 20 dB (to 0.1) at
// `at + length`, where the ping is cut to zero. `length` must exceed the rise.
struct PingShape {
    double at = 0.0;
    double length = 0.0;

    double Envelope(double seconds) const;
    double DecaySeconds() const;  // tau
};

}  // namespace quellmark
