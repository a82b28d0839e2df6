#include "rx/enhanced/ToneCorrelator.h"

#include <cmath>
#include <numbers>

#include "core/Tables.h"

namespace quellmark {

ToneCorrelator::ToneCorrelator() {
    constexpr int kCycles[kEnhancedTones] = {2, 4, 6};
    for (int k = 0; k < kEnhancedTones; ++k)
        for (int m = 0; m < kElementSamples; ++m) {
            const double angle = 2.0 * std::numbers::pi * kCycles[k] * m / kElementSamples;
            tones_[k][2 * m] = std::cos(angle);
            tones_[k][2 * m + 1] = -std::sin(angle);
        }
}

void ToneCorrelator::SetOffsetHz(double hz) {
    offsetHz_ = hz;
    const double angle = -2.0 * std::numbers::pi * hz / kDeviceSampleRate;
    stepRe_ = std::cos(angle);
    stepIm_ = std::sin(angle);
}

void ToneCorrelator::Renormalise() {
    // The rotator is a running product; one division per run keeps it on the
    // unit circle, and the running sums drift by rounding only (doubles).
    const double norm = std::hypot(rotRe_, rotIm_);
    rotRe_ /= norm;
    rotIm_ /= norm;
}

}  // namespace quellmark
