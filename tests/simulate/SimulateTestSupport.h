#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool/ToolTestSupport.h"
#include "tools/Simulate.h"

namespace quellmark::simtest {

inline constexpr double kRate = 11025.0;

// `zeros` silent samples, then `count` samples of A cos(2 pi f n / rate).
inline std::vector<std::int16_t> Tone(double hz, double amplitude, int count, int zeros = 0) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(zeros), 0);
    for (int n = 0; n < count; ++n)
        samples.push_back(static_cast<std::int16_t>(std::lround(amplitude * std::cos(2.0 * M_PI * hz * n / kRate))));
    return samples;
}

// Runs the simulator in process on `input`; the returned samples are empty
// when it failed (the reason is added to the test's failure).
inline std::vector<std::int16_t> Simulate(const tooltest::ScratchDir& dir, const std::vector<std::int16_t>& input,
                                          SimulateOptions options) {
    options.inPath = dir / "in.wav";
    options.outPath = dir / "out.wav";
    tooltest::WriteAudio(options.inPath, input, 1, 11025);
    std::ostringstream err;
    const int status = RunSimulate(options, err);
    EXPECT_EQ(status, 0) << err.str();
    if (status != 0) return {};
    return tooltest::ReadAudio(options.outPath).samples;
}

// Radix-2 transform, exp(-2 pi i k n / N), size a power of two.
inline void Transform(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> a = x[i + k];
                const std::complex<double> b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
}

// Power spectrum of `size` samples from `first` under a Hann window, scaled
// so that white noise of variance v gives 2 v / size per bin (one-sided).
inline std::vector<double> PowerSpectrum(const std::vector<std::int16_t>& y, std::size_t first, std::size_t size) {
    std::vector<std::complex<double>> x(size);
    double windowEnergy = 0.0;
    for (std::size_t n = 0; n < size; ++n) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(n) / static_cast<double>(size));
        x[n] = w * y[first + n];
        windowEnergy += w * w;
    }
    Transform(x);
    std::vector<double> power(size / 2);
    for (std::size_t k = 0; k < size / 2; ++k) power[k] = 2.0 * std::norm(x[k]) / (static_cast<double>(size) * windowEnergy);
    return power;
}

inline double BinHz(std::size_t bin, std::size_t size) { return static_cast<double>(bin) * kRate / static_cast<double>(size); }

// Frequency of the strongest bin of one long Hann-windowed transform.
inline double PeakHz(const std::vector<std::int16_t>& y, std::size_t first, std::size_t size) {
    const std::vector<double> power = PowerSpectrum(y, first, size);
    std::size_t best = 1;
    for (std::size_t k = 1; k < power.size(); ++k)
        if (power[k] > power[best]) best = k;
    return BinHz(best, size);
}

inline double Db(double ratio) { return 10.0 * std::log10(ratio); }

}  // namespace quellmark::simtest
