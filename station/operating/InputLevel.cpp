/*
 * Measures the peak and RMS of a block of samples in one pass and converts both to dBFS.
 */
#include "station/operating/InputLevel.h"

#include <algorithm>
#include <cmath>

namespace quellmark {

namespace {

constexpr double kFullScale = 32768.0;

double Dbfs(double amplitude) {
    // The logarithm of zero has no finite value. Half scale, 16384, gives about -6 dBFS.
    if (amplitude <= 0) return InputLevel::kSilence;
    return std::max(InputLevel::kSilence, 20.0 * std::log10(amplitude / kFullScale));
}

}  // namespace

InputLevel MeasureInputLevel(const std::int16_t* samples, std::size_t count) {
    InputLevel level;
    if (count == 0) return level;
    int peak = 0;
    double sumSquares = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // As an int, -32768 can be negated; 16 bits cannot hold 32768.
        const int sample = samples[i];
        peak = std::max(peak, sample < 0 ? -sample : sample);
        sumSquares += static_cast<double>(sample) * sample;
    }
    level.peakDbfs = Dbfs(peak);
    level.rmsDbfs = Dbfs(std::sqrt(sumSquares / static_cast<double>(count)));
    // 32767 and -32768 are as far as the converter goes: what was beyond is lost.
    level.clipped = peak >= 32767;
    return level;
}

}  // namespace quellmark
