#pragma once
#include <cstddef>
#include <cstdint>

namespace quellmark {

// The level of a block of captured samples against full scale, for setting
// the receiver's audio: the peak and the RMS in dBFS (a full-scale sine reads
// 0 dBFS peak, -3 dBFS RMS), and whether a sample reached full scale.
struct InputLevel {
    static constexpr double kSilence = -99.9;  // the figure for an all-zero block
    double peakDbfs = kSilence;
    double rmsDbfs = kSilence;
    bool clipped = false;
};

// Allocates nothing; called for every capture block.
InputLevel MeasureInputLevel(const std::int16_t* samples, std::size_t count);

}  // namespace quellmark
