#pragma once
#include <cstdint>

namespace quellmark {

// Runs of at least this many exact-zero samples (one element) count as
// silence; shorter ones are zero crossings of the signal itself.
inline constexpr int kSilentRunSamples = 32;

// Mean power of a signal over its non-silent samples: every sample counts
// except those in runs of kSilentRunSamples or more consecutive exact zeros.
// Fed in pieces of any size; runs may span pieces.
class SignalPowerMeter {
public:
    void Add(const std::int16_t* samples, int count);
    // Mean square in sample units squared, 0 when nothing counted.
    double MeanPower() const;
    std::int64_t CountedSamples() const { return counted_ + ShortRunTail(); }

private:
    std::int64_t ShortRunTail() const { return zeroRun_ < kSilentRunSamples ? zeroRun_ : 0; }

    double sumSquares_ = 0.0;
    std::int64_t counted_ = 0;
    std::int64_t zeroRun_ = 0;  // zeros seen since the last non-zero sample
};

}  // namespace quellmark
