#include "tools/ChannelNoise.h"

#include <cmath>

namespace quellmark {

double GaussianNoise::UniformOpenZero() {
    // The top 53 bits give every double in [0, 1) on a 2^-53 grid; adding
    // one step moves the range to (0, 1].
    return (static_cast<double>(engine_() >> 11) + 1.0) * 0x1.0p-53;
}

double GaussianNoise::Next() {
    if (haveSpare_) {
        haveSpare_ = false;
        return spare_;
    }
    const double radius = std::sqrt(-2.0 * std::log(UniformOpenZero())) * sigma_;
    const double angle = 2.0 * M_PI * UniformOpenZero();
    spare_ = radius * std::sin(angle);
    haveSpare_ = true;
    return radius * std::cos(angle);
}

}  // namespace quellmark
