#include "rx/enhanced/ElementTimer.h"

#include <algorithm>
#include <cmath>

namespace quellmark {
namespace {

// Weight of the earlier blocks in the grid energy: about three blocks (0.6 s)
// are averaged, short enough to follow a sound-card clock 500 ppm off (one
// sample per block) and long enough to hold the grid near the noise.
constexpr double kKeep = 0.7;
// A new grid position must beat the current one by this factor.
constexpr double kHysteresis = 1.03;
// The grid's steps measure the drift only where it stands out this clearly
// (well above the noise's chance structure), and only steps this small.
constexpr float kRateContrast = 0.08f;
constexpr int kLargestStep = 8;
// Weight of each new step in the drift rate (about 30 blocks, 6 s).
constexpr double kRateGain = 0.03;
// The largest drift followed: 1000 ppm.
constexpr double kMaxRate = 2.0;

}  // namespace

void ElementTimer::Decide(std::int64_t blockStart) {
    moved_ += rate_;
    const int steps = static_cast<int>(std::lround(moved_));
    moved_ -= steps;
    if (steps != 0) {
        const int by = ((steps % kElementSamples) + kElementSamples) % kElementSamples;
        std::rotate(energy_.begin(), energy_.end() - by, energy_.end());
    }
    for (double& e : energy_) e *= kKeep;
    for (int i = 0; i < kBlockSize; ++i) {
        const int m = static_cast<int>((blockStart + i) & (kElementSamples - 1));
        double sum = 0.0;
        for (int k = 0; k < kEnhancedTones; ++k) sum += std::norm(std::complex<double>(buffer_[k][kHistory + i]));
        energy_[m] += sum;
    }
    const int best = static_cast<int>(std::max_element(energy_.begin(), energy_.end()) - energy_.begin());
    double mean = 0.0;
    for (double e : energy_) mean += e;
    mean /= kElementSamples;
    contrast_ = mean > 0.0 ? static_cast<float>(energy_[best] / mean - 1.0) : 0.0f;
    if (fixed_) return;
    const int previous = position_;
    if (energy_[best] > energy_[position_] * kHysteresis) position_ = best;
    const int step = (position_ - previous + 3 * kElementSamples / 2) % kElementSamples - kElementSamples / 2;
    if (contrast_ > kRateContrast && std::abs(step) <= kLargestStep)
        rate_ = std::clamp(rate_ + kRateGain * (step - rate_), -kMaxRate, kMaxRate);
    fixed_ = fixAt_ > 0.0f && contrast_ > fixAt_;
}

}  // namespace quellmark
