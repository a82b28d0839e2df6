#include "rx/enhanced/FrequencyEstimator.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>

#include "core/Tables.h"

namespace quellmark {
namespace {

constexpr double kElementRate = static_cast<double>(kDeviceSampleRate) / kElementSamples;
constexpr double kBinHz = kElementRate / FrequencyEstimator::kLength;
// Older spectra keep this weight at every new one (about three averaged).
constexpr float kKeep = 0.7f;
// The line must stand this far above the mean bin (three bins together), in
// two spectra running at the same place. Noise alone reaches about twice the
// mean; a signal at -10 dB about four and a half times it.
constexpr float kLineFactor = 3.0f;
constexpr int kSamePlace = 2;  // bins

fftwf_complex* AsFftw(std::complex<float>* p) { return reinterpret_cast<fftwf_complex*>(p); }

}  // namespace

FrequencyEstimator::FrequencyEstimator() {
    for (auto& b : buffers_) b = reinterpret_cast<std::complex<float>*>(fftwf_malloc(sizeof(fftwf_complex) * kLength));
    // One plan serves the three buffers (same size and alignment).
    plan_ = fftwf_plan_dft_1d(kLength, AsFftw(buffers_[0]), AsFftw(buffers_[0]), FFTW_FORWARD, FFTW_ESTIMATE);
}

FrequencyEstimator::~FrequencyEstimator() {
    fftwf_destroy_plan(static_cast<fftwf_plan>(plan_));
    for (auto* b : buffers_) fftwf_free(b);
}

void FrequencyEstimator::Restart() {
    filled_ = 0;
    lastClear_ = false;
    power_.fill(0.0f);
}

std::optional<double> FrequencyEstimator::Push(const ElementSample& element) {
    for (int k = 0; k < kEnhancedTones; ++k) buffers_[k][filled_] = element.tone[k];
    if (++filled_ < kLength) return std::nullopt;
    filled_ = 0;
    for (int k = 0; k < kEnhancedTones; ++k) std::copy_n(buffers_[k], kLength, raw_[k].begin());
    for (auto* b : buffers_) fftwf_execute_dft(static_cast<fftwf_plan>(plan_), AsFftw(b), AsFftw(b));
    for (int b = 0; b < kLength; ++b) {
        float sum = 0.0f;
        for (const auto* buffer : buffers_) sum += std::norm(buffer[b]);
        power_[b] = kKeep * power_[b] + sum;
    }
    return Estimate();
}

std::optional<double> FrequencyEstimator::Estimate() {
    // Three neighbouring bins together: a clock error spreads the three
    // lines by up to a bin or two.
    const auto smoothed = [&](int b) {
        return power_[(b - 1 + kLength) % kLength] + power_[b] + power_[(b + 1) % kLength];
    };
    const int reach = static_cast<int>(kMaxOffsetHz / kBinHz);
    int best = 0;
    float bestPower = -1.0f;
    double mean = 0.0;
    for (int b = 0; b < kLength; ++b) mean += power_[b];
    mean = 3.0 * mean / kLength;
    for (int i = -reach; i <= reach; ++i) {
        const int b = (i + kLength) % kLength;
        if (smoothed(b) > bestPower) {
            bestPower = smoothed(b);
            best = i;
        }
    }
    const bool clear = bestPower > kLineFactor * mean;
    const bool confirmed = clear && lastClear_ && std::abs(best - lastBest_) <= kSamePlace;
    lastClear_ = clear;
    lastBest_ = best;
    if (!confirmed) return std::nullopt;
    // The strongest single bin of the three is the line's.
    int line = best;
    for (int i = best - 1; i <= best + 1; ++i)
        if (power_[(i + kLength) % kLength] > power_[(line + kLength) % kLength]) line = i;
    return Refine(line * kBinHz);
}

double FrequencyEstimator::Refine(double coarseHz) const {
    // The line's phase advance from the first half of the last spectrum's
    // elements to the second gives the offset to a fraction of a bin.
    constexpr int kHalf = kLength / 2;
    const double step = -2.0 * M_PI * coarseHz / kElementRate;
    std::complex<double> advance;
    for (int k = 0; k < kEnhancedTones; ++k) {
        std::complex<double> first, second;
        for (int n = 0; n < kHalf; ++n) {
            first += std::complex<double>(raw_[k][n]) * std::polar(1.0, step * n);
            second += std::complex<double>(raw_[k][n + kHalf]) * std::polar(1.0, step * (n + kHalf));
        }
        advance += second * std::conj(first);
    }
    return coarseHz + std::arg(advance) * kElementRate / (2.0 * M_PI * kHalf);
}

}  // namespace quellmark
