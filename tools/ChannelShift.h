#pragma once
#include <array>
#include <cstdint>

#include "tools/ChannelFading.h"

namespace quellmark {

// Moves every frequency of a real signal up by a fixed amount (down when
// negative), as a mistuned single-sideband receiver does: the analytic signal
// x + jH{x} is formed with a windowed FIR Hilbert transformer, multiplied by
// exp(j 2 pi f t) and its real part kept, so tones move without an image.
// The transformer's delay is taken out: output sample m belongs to input
// sample m, and Flush() delivers the last kHilbertHalfLength samples.
// Bands within about 150 Hz of 0 and of the Nyquist frequency are attenuated.
inline constexpr int kHilbertHalfLength = 127;  // M: taps run from -M to +M

class FrequencyShifter {
public:
    static constexpr int kMaxBlock = 4096;

    // With `fading`, every output passes the fading channel as an analytic
    // signal first.
    FrequencyShifter(double offsetHz, double sampleRate, FadingChannel* fading = nullptr);

    // Takes `count` (at most kMaxBlock) samples and writes the outputs now
    // complete to `out`, which must hold `count` samples; returns how many.
    int Process(const float* in, int count, float* out);
    // Writes the delayed tail (kHilbertHalfLength samples); returns its count.
    int Flush(float* out);

private:
    static constexpr int kTaps = 2 * kHilbertHalfLength + 1;

    double Step(float sample);

    std::array<double, kHilbertHalfLength + 1> oddTaps_{};  // h[1], h[3], ..., h[M]
    std::array<double, 2 * kTaps> history_{};                // each sample stored twice
    int write_ = 0;
    std::int64_t inputs_ = 0;
    std::int64_t outputIndex_ = 0;
    double cyclesPerSample_;
    FadingChannel* fading_;
};

}  // namespace quellmark
