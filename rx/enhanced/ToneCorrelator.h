#pragma once
#include <array>
#include <complex>
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

inline constexpr int kEnhancedTones = 3;  // dash, separator, dot

// Matched filters of the three tones (2, 4 and 6 cycles per element), moved
// by the estimated frequency offset, evaluated at every sample: output i of a
// run is the complex correlation of the 32 samples ending at input i with
// each tone. The tones are phase-continuous on air and the filters use the
// absolute sample count, so a steady tone gives the same phase in every
// element whatever the element timing is.
class ToneCorrelator {
public:
    ToneCorrelator();

    void SetOffsetHz(double hz);
    double OffsetHz() const { return offsetHz_; }

    // Correlates `count` samples; out[k][i] belongs to input i.
    template <std::size_t N>
    void Run(const std::int16_t* samples, int count, std::array<std::array<std::complex<float>, N>, kEnhancedTones>& out,
             int outStart);

    // Absolute index of the next sample to be correlated.
    std::int64_t SamplesSeen() const { return seen_; }

private:
    void Renormalise();

    std::array<std::array<double, 2 * kElementSamples>, kEnhancedTones> tones_{};  // cos, -sin pairs
    std::array<std::array<double, 2 * kElementSamples>, kEnhancedTones> recent_{};  // last 32 products
    std::array<double, 2 * kEnhancedTones> sums_{};
    double rotRe_ = 1.0, rotIm_ = 0.0;    // exp(-i 2 pi offset n / fs)
    double stepRe_ = 1.0, stepIm_ = 0.0;
    double offsetHz_ = 0.0;
    std::int64_t seen_ = 0;
};

template <std::size_t N>
void ToneCorrelator::Run(const std::int16_t* samples, int count,
                         std::array<std::array<std::complex<float>, N>, kEnhancedTones>& out, int outStart) {
    for (int i = 0; i < count; ++i) {
        const int m = static_cast<int>(seen_ & (kElementSamples - 1));
        const double x = samples[i];
        const double yRe = x * rotRe_;
        const double yIm = x * rotIm_;
        for (int k = 0; k < kEnhancedTones; ++k) {
            const double tRe = tones_[k][2 * m];
            const double tIm = tones_[k][2 * m + 1];
            const double pRe = yRe * tRe - yIm * tIm;
            const double pIm = yRe * tIm + yIm * tRe;
            sums_[2 * k] += pRe - recent_[k][2 * m];
            sums_[2 * k + 1] += pIm - recent_[k][2 * m + 1];
            recent_[k][2 * m] = pRe;
            recent_[k][2 * m + 1] = pIm;
            out[k][outStart + i] = {static_cast<float>(sums_[2 * k]), static_cast<float>(sums_[2 * k + 1])};
        }
        const double re = rotRe_ * stepRe_ - rotIm_ * stepIm_;
        rotIm_ = rotRe_ * stepIm_ + rotIm_ * stepRe_;
        rotRe_ = re;
        ++seen_;
    }
    Renormalise();
}

}  // namespace quellmark
