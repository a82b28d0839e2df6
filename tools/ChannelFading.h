#pragma once
#include <complex>
#include <cstdint>
#include <vector>

#include "tools/ChannelNoise.h"

namespace quellmark {

inline constexpr double kMinFadingHz = 0.05;
inline constexpr double kMaxFadingHz = 50.0;
inline constexpr int kMaxFadingPaths = 2;
inline constexpr double kMaxPathDelayMs = 10.0;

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

// The fading channel: one path, or two of equal mean power (half each) that
// fade independently, the second `delayMs` later, as ionospheric channel
// simulators model two propagation modes. Two paths make the fading differ
// across the band: tones 1 / (2 delay) apart fade independently. Each path
// draws on its own generator; the first is the single path's.
class FadingChannel {
public:
    FadingChannel(double spreadHz, int paths, double delayMs, double sampleRate, std::uint64_t seed);

    // The channel's output for the next sample of the analytic input signal.
    std::complex<double> Apply(std::complex<double> analytic);

private:
    std::vector<FadingPath> paths_;
    std::vector<std::complex<double>> delayLine_;  // the last delay + 1 inputs
    std::size_t write_ = 0;
};

}  // namespace quellmark
