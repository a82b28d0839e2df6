#include "rx/enhanced/FrequencyEstimator.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>

#include "core/Tables.h"

namespace quellmark {
namespace {

constexpr double kElementRate = static_cast<double>(kDeviceSampleRate) / kElementLength;
constexpr double kBinHz = kElementRate / FrequencyEstimator::kLength;
// Older spectra keep this weight at every new one (about three averaged).
constexpr float kKeep = 0.7f;
// The line must stand this far above the mean bin: noise alone reaches it
// practically never.
constexpr float kLineFactor = 25.0f;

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
    spectra_ = 0;
    power_.fill(0.0f);
}

std::optional<double> FrequencyEstimator::Push(const ElementSample& element) {
    for (int k = 0; k < kEnhancedTones; ++k) buffers_[k][filled_] = element.tone[k];
    if (++filled_ < kLength) return std::nullopt;
    filled_ = 0;
    for (auto* b : buffers_) fftwf_execute_dft(static_cast<fftwf_plan>(plan_), AsFftw(b), AsFftw(b));
    for (int b = 0; b < kLength; ++b) {
        float sum = 0.0f;
        for (const auto* buffer : buffers_) sum += std::norm(buffer[b]);
        power_[b] = kKeep * power_[b] + sum;
    }
    ++spectra_;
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
    if (spectra_ < 2 || !(bestPower > kLineFactor * mean)) return std::nullopt;
    const int b = (best + kLength) % kLength;
    const double left = power_[(b - 1 + kLength) % kLength], centre = power_[b], right = power_[(b + 1) % kLength];
    const double curvature = left - 2.0 * centre + right;
    const double fraction = curvature < 0.0 ? std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5) : 0.0;
    return (best + fraction) * kBinHz;
}

}  // namespace quellmark
