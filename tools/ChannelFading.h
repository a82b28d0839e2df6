#pragma once
#include <complex>
#include <cstdint>
#include <vector>

#include "tools/ChannelNoise.h"

namespace quellmark {

inline constexpr double kMinFadingHz = 0.05;
inline constexpr double kMaxFadingHz = 50.0;

// The complex gain of one Rayleigh-fading path with a Gaussian Doppler
// spectrum of the given two-sided spread (twice its standard deviation, as
// ionospheric channel simulators define it) and a mean power of one. Complex
// white Gaussian noise at one value per 32 samples passes a Gaussian filter;
// the gain is interpolated linearly in between. The same seed gives the same
// fading.
class FadingPath {
public:
    FadingPath(double spreadHz, double sampleRate, std::uint64_t seed);

    // Gain for the next sample.
    std::complex<double> Next();

private:
    static constexpr int kStep = 32;

    std::complex<double> Filtered();

    GaussianNoise noise_;
    std::vector<double> taps_;
    std::vector<std::complex<double>> history_;  // the last taps_.size() white values, twice over
    std::size_t write_ = 0;
    std::complex<double> from_, to_;
    int phase_ = 0;
};

}  // namespace quellmark
