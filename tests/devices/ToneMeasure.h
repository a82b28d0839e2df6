#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace quellmark::testing {

// A sine at `hz` sampled at `rate`, at about half full scale.
inline std::vector<std::int16_t> Tone(double hz, double rate, std::size_t samples) {
    std::vector<std::int16_t> out(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(16000.0 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    }
    return out;
}

// Strength of one frequency in a Hann-windowed stretch of samples.
inline double Strength(const std::vector<std::int16_t>& x, std::size_t from, std::size_t n, double hz, double rate) {
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
        const double phase = 2 * std::numbers::pi * hz * i / rate;
        re += w * x[from + i] * std::cos(phase);
        im -= w * x[from + i] * std::sin(phase);
    }
    return std::hypot(re, im);
}

// The strongest frequency within 5 Hz of `near`, to 0.01 Hz, in the middle
// half of the samples (past any converter's or device's start).
inline double PeakNear(const std::vector<std::int16_t>& x, double near, double rate) {
    const std::size_t from = x.size() / 4;
    const std::size_t n = x.size() / 2;
    double best = near;
    for (double step : {0.5, 0.05, 0.005}) {
        const double centre = best;
        double bestStrength = -1;
        for (int k = -10; k <= 10; ++k) {
            const double hz = centre + k * step;
            const double s = Strength(x, from, n, hz, rate);
            if (s > bestStrength) {
                bestStrength = s;
                best = hz;
            }
        }
    }
    return best;
}

// The station's three tones.
inline constexpr double kStationTones[] = {689.0625, 1378.125, 2067.1875};

}  // namespace quellmark::testing
