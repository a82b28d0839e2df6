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

}  // namespace

void ElementTimer::Decide(std::int64_t blockStart) {
    for (double& e : energy_) e *= kKeep;
    for (int i = 0; i < kBlockSize; ++i) {
        const int m = static_cast<int>((blockStart + i) & (kElementLength - 1));
        double sum = 0.0;
        for (int k = 0; k < kEnhancedTones; ++k) sum += std::norm(std::complex<double>(buffer_[k][kHistory + i]));
        energy_[m] += sum;
    }
    const int best = static_cast<int>(std::max_element(energy_.begin(), energy_.end()) - energy_.begin());
    double mean = 0.0;
    for (double e : energy_) mean += e;
    mean /= kElementLength;
    contrast_ = mean > 0.0 ? static_cast<float>(energy_[best] / mean - 1.0) : 0.0f;
    if (fixed_) return;
    if (energy_[best] > energy_[position_] * kHysteresis) position_ = best;
    fixed_ = fixAt_ > 0.0f && contrast_ > fixAt_;
}

}  // namespace quellmark
