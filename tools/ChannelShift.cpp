#include "tools/ChannelShift.h"

#include <cmath>
#include <complex>

namespace quellmark {

FrequencyShifter::FrequencyShifter(double offsetHz, double sampleRate, FadingChannel* fading)
    : cyclesPerSample_(offsetHz / sampleRate), fading_(fading) {
    // Ideal response 2 / (pi k) at odd k, zero at even k, under a Blackman
    // window spanning -M..M.
    const double span = kHilbertHalfLength + 1;
    for (int k = 1; k <= kHilbertHalfLength; k += 2) {
        const double window = 0.42 + 0.5 * std::cos(M_PI * k / span) + 0.08 * std::cos(2.0 * M_PI * k / span);
        oddTaps_[k / 2] = 2.0 / (M_PI * k) * window;
    }
}

// Pushes one sample and returns the shifted value of the sample that entered
// kHilbertHalfLength steps earlier.
double FrequencyShifter::Step(float sample) {
    history_[write_] = sample;
    history_[write_ + kTaps] = sample;
    write_ = write_ + 1 == kTaps ? 0 : write_ + 1;
    // window[0] is the oldest of the last kTaps samples, window[M] the centre.
    const double* window = history_.data() + write_;
    const double* centre = window + kHilbertHalfLength;
    double quadrature = 0.0;
    for (int k = 1; k <= kHilbertHalfLength; k += 2)
        quadrature += oddTaps_[k / 2] * (centre[-k] - centre[k]);
    // The phase is reduced to one cycle before scaling, so that it stays
    // exact over hours of samples.
    const double turns = std::fmod(cyclesPerSample_ * static_cast<double>(outputIndex_), 1.0);
    const double phase = 2.0 * M_PI * turns;
    if (!fading_) return *centre * std::cos(phase) - quadrature * std::sin(phase);
    return (std::polar(1.0, phase) * fading_->Apply({*centre, quadrature})).real();
}

int FrequencyShifter::Process(const float* in, int count, float* out) {
    int produced = 0;
    for (int i = 0; i < count; ++i) {
        const double value = Step(in[i]);
        if (inputs_++ < kHilbertHalfLength) continue;
        out[produced++] = static_cast<float>(value);
        ++outputIndex_;
    }
    return produced;
}

int FrequencyShifter::Flush(float* out) {
    std::array<float, kHilbertHalfLength> zeros{};
    return Process(zeros.data(), kHilbertHalfLength, out);
}

}  // namespace quellmark
