/*
 * Accumulates the sum of squares and the count of non-silent samples behind the mean power.
 */
#include "tools/ChannelPower.h"

namespace quellmark {

void SignalPowerMeter::Add(const std::int16_t* samples, int count) {
    for (int i = 0; i < count; ++i) {
        const std::int16_t s = samples[i];
        if (s == 0) {
            ++zeroRun_;
            continue;
        }
        // A non-zero sample settles the zeros before it: after 31 zeros this adds 32, after 32
        // zeros only 1.
        counted_ += ShortRunTail() + 1;
        zeroRun_ = 0;
        sumSquares_ += static_cast<double>(s) * s;
    }
}

double SignalPowerMeter::MeanPower() const {
    const std::int64_t n = CountedSamples();
    return n > 0 ? sumSquares_ / static_cast<double>(n) : 0.0;
}

}  // namespace quellmark
