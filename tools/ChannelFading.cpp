#include "tools/ChannelFading.h"

#include <cmath>

namespace quellmark {

FadingPath::FadingPath(double spreadHz, double sampleRate, std::uint64_t seed)
    : noise_(seed, std::sqrt(0.5)) {
    // Power spectrum exp(-f^2 / (2 s^2)) with s = spread / 2 needs a filter
    // of amplitude response exp(-f^2 / (4 s^2)): a Gaussian impulse response
    // of deviation 1 / (2 pi s sqrt(2)) seconds, cut at four deviations.
    const double rate = sampleRate / kStep;
    const double deviation = 1.0 / (2.0 * M_PI * (spreadHz / 2.0) * std::sqrt(2.0)) * rate;  // in steps
    const int half = static_cast<int>(std::ceil(4.0 * deviation));
    double energy = 0.0;
    for (int i = -half; i <= half; ++i) {
        const double t = i / deviation;
        taps_.push_back(std::exp(-0.5 * t * t));
        energy += taps_.back() * taps_.back();
    }
    for (double& t : taps_) t /= std::sqrt(energy);  // unit output power
    history_.assign(2 * taps_.size(), {});
    for (std::size_t i = 0; i < taps_.size(); ++i) Filtered();  // fill the filter before the first value
    from_ = Filtered();
    to_ = Filtered();
}

std::complex<double> FadingPath::Filtered() {
    const std::complex<double> white(noise_.Next(), noise_.Next());
    history_[write_] = white;
    history_[write_ + taps_.size()] = white;
    write_ = write_ + 1 == taps_.size() ? 0 : write_ + 1;
    std::complex<double> sum;
    const std::complex<double>* window = history_.data() + write_;
    for (std::size_t i = 0; i < taps_.size(); ++i) sum += taps_[i] * window[i];
    return sum;
}

std::complex<double> FadingPath::Next() {
    const double a = static_cast<double>(phase_) / kStep;
    const std::complex<double> gain = from_ * (1.0 - a) + to_ * a;
    if (++phase_ == kStep) {
        phase_ = 0;
        from_ = to_;
        to_ = Filtered();
    }
    return gain;
}

// The second path's generator: the first one's seed with its bits mixed.
constexpr std::uint64_t kSecondPathSeedMix = 0xD1B54A32D192ED03ull;

FadingChannel::FadingChannel(double spreadHz, int paths, double delayMs, double sampleRate, std::uint64_t seed) {
    paths_.reserve(static_cast<std::size_t>(paths));
    paths_.emplace_back(spreadHz, sampleRate, seed);
    if (paths < 2) return;
    paths_.emplace_back(spreadHz, sampleRate, seed ^ kSecondPathSeedMix);
    const auto delay = static_cast<std::size_t>(std::lround(delayMs * 1e-3 * sampleRate));
    delayLine_.assign(delay + 1, {});
}

std::complex<double> FadingChannel::Apply(std::complex<double> analytic) {
    if (paths_.size() == 1) return paths_[0].Next() * analytic;
    delayLine_[write_] = analytic;
    write_ = write_ + 1 == delayLine_.size() ? 0 : write_ + 1;
    const std::complex<double> delayed = delayLine_[write_];  // the oldest kept
    return (paths_[0].Next() * analytic + paths_[1].Next() * delayed) * std::sqrt(0.5);
}

}  // namespace quellmark
