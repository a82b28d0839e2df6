#include "rx/enhanced/FrequencySearch.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quellmark {
namespace {

// The tones sit at 2, 4 and 6 cycles per element: bins 128, 256 and 384.
constexpr int kToneBins[3] = {FrequencySearch::kFftSize / kElementSamples * 2,
                              FrequencySearch::kFftSize / kElementSamples * 4,
                              FrequencySearch::kFftSize / kElementSamples * 6};
// The noise floor is the median bin of a receiver's usual passband
// (about 200 to 2800 Hz), which holds every tone at every offset searched.
constexpr int kFloorFirst = 37;
constexpr int kFloorLast = 520;
// Earlier slots keep this weight at every new one (about two averaged):
// short enough that a ping's first block decides, long enough to steady a
// weak continuous signal.
constexpr float kKeep = 0.5f;
// A place is clear when its weaker two lines together stand this far over
// the floor. Noise alone over +-400 Hz: median 3.3, one block in 1000 above
// 5.3, the highest in two hours 7.6. A continuous signal at -4 dB in 2500 Hz
// passes in nine blocks of ten, a ping at +10 dB in its first block.
constexpr float kClearScore = 10.0f;
// ... and this many times above the place the filters listen to now.
constexpr float kLead = 2.0f;
// Nearer than this the finer estimator corrects the offset on its own.
constexpr double kLeastJumpHz = 40.0;

}  // namespace

FrequencySearch::FrequencySearch() {
    input_ = static_cast<float*>(fftwf_malloc(sizeof(float) * kFftSize));
    spectrum_ = reinterpret_cast<std::complex<float>*>(fftwf_malloc(sizeof(fftwf_complex) * (kFftSize / 2 + 1)));
    plan_ = fftwf_plan_dft_r2c_1d(kFftSize, input_, reinterpret_cast<fftwf_complex*>(spectrum_), FFTW_ESTIMATE);
    for (int i = 0; i < kFftSize; ++i)
        window_[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFftSize));
}

FrequencySearch::~FrequencySearch() {
    fftwf_destroy_plan(static_cast<fftwf_plan>(plan_));
    fftwf_free(input_);
    fftwf_free(spectrum_);
}

bool FrequencySearch::BestIsClear() const { return bestScore_ >= kClearScore; }

std::array<int, 3> FrequencySearch::ToneBins(double offsetHz) {
    const int shift = static_cast<int>(std::lround(offsetHz / kBinHz));
    return {kToneBins[0] + shift, kToneBins[1] + shift, kToneBins[2] + shift};
}

void FrequencySearch::SetTolerance(int hz) { toleranceHz_ = std::clamp(hz, kMinToleranceHz, kMaxToleranceHz); }

float FrequencySearch::Score(int shift) const {
    std::array<float, 3> ratio{};
    for (int k = 0; k < 3; ++k) {
        const int b = kToneBins[k] + shift;
        ratio[k] = (power_[b - 1] + power_[b] + power_[b + 1]) / (3.0f * floor_);
    }
    std::sort(ratio.begin(), ratio.end());
    return ratio[0] + ratio[1];
}

double FrequencySearch::Interpolate(int shift) const {
    // The three lines' power summed, at the best bin and its neighbours; a
    // Hann-windowed line is nearly Gaussian in log power around its peak.
    const auto summed = [&](int s) {
        double sum = 0.0;
        for (const int bin : kToneBins) sum += power_[bin + s];
        return std::log(std::max(sum, 1e-30));
    };
    const double before = summed(shift - 1);
    const double at = summed(shift);
    const double after = summed(shift + 1);
    const double curve = before - 2.0 * at + after;
    const double fraction = curve < 0.0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    return (shift + fraction) * kBinHz;
}

std::optional<double> FrequencySearch::Push(const std::int16_t* slot, double currentHz) {
    for (int i = 0; i < kFftSize; ++i) input_[i] = window_[i] * slot[i];
    fftwf_execute(static_cast<fftwf_plan>(plan_));
    for (int b = 0; b <= kFftSize / 2; ++b) power_[b] = kKeep * power_[b] + std::norm(spectrum_[b]);
    const auto first = scratch_.begin();
    const auto last = first + (kFloorLast - kFloorFirst + 1);
    std::copy(power_.begin() + kFloorFirst, power_.begin() + kFloorLast + 1, first);
    std::nth_element(first, first + (last - first) / 2, last);
    floor_ = first[(last - first) / 2];
    if (!(floor_ > 0.0f)) {  // digital silence
        bestScore_ = 0.0f;
        return std::nullopt;
    }

    const int reach = static_cast<int>(toleranceHz_ / kBinHz);
    int best = 0;
    bestScore_ = -1.0f;
    for (int shift = -reach; shift <= reach; ++shift) {
        const float score = Score(shift);
        if (score > bestScore_) {
            bestScore_ = score;
            best = shift;
        }
    }
    bestHz_ = Interpolate(best);
    const int current = static_cast<int>(std::lround(currentHz / kBinHz));
    float currentScore = 0.0f;
    for (int shift = current - 1; shift <= current + 1; ++shift)
        if (std::abs(shift) <= reach + 1) currentScore = std::max(currentScore, Score(shift));
    if (bestScore_ < kClearScore || bestScore_ < kLead * currentScore) return std::nullopt;
    if (std::fabs(bestHz_ - currentHz) < kLeastJumpHz) return std::nullopt;
    return std::clamp(bestHz_, -static_cast<double>(toleranceHz_), static_cast<double>(toleranceHz_));
}

}  // namespace quellmark
