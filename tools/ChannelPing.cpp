/*
 * Evaluates a ping's envelope piecewise from the time since its start.
 */
#include "tools/ChannelPing.h"

#include <cmath>

namespace quellmark {

// A length of 0.235 s leaves 0.23 s of decay, so tau is 0.23 / 2.3026, about 0.1 s.
double PingShape::DecaySeconds() const { return (length - kPingRiseSeconds) / std::log(10.0); }

double PingShape::Envelope(double seconds) const {
    const double t = seconds - at;
    if (t < 0.0 || t >= length) return 0.0;
    if (t < kPingRiseSeconds) return 0.5 * (1.0 - std::cos(M_PI * t / kPingRiseSeconds));
    return std::exp(-(t - kPingRiseSeconds) / DecaySeconds());
}

}  // namespace quellmark
