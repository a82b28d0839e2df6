/*
 * Sums a carrier and random noise bursts into one interference value per call of Next(). The
 * setters fix the levels, then Next() advances a sample index shared by the carrier's phase, the
 * current burst's end and the next burst's start.
 */
#include "tools/ChannelInterference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quellmark {
namespace {

// The clicks' generators draw apart from the noise and the fading.
constexpr std::uint64_t kArrivalSeedMix = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kBurstSeedMix = 0x165667B19E3779F9ull;

}  // namespace

ChannelInterference::ChannelInterference(std::uint64_t seed, double sampleRate)
    : sampleRate_(sampleRate), seed_(seed), arrivals_(seed ^ kArrivalSeedMix), burst_(seed ^ kBurstSeedMix, 0.0) {}

void ChannelInterference::SetCarrier(double hz, double amplitude) {
    carrierStep_ = 2.0 * std::numbers::pi * hz / sampleRate_;
    carrierAmplitude_ = amplitude;
}

void ChannelInterference::SetClicks(double perSecond, double rms) {
    perSecond_ = rms > 0.0 ? perSecond : 0.0;
    // GaussianNoise takes its deviation only at construction, so a new level needs a new
    // generator, which restarts the burst sequence from its seed.
    burst_ = GaussianNoise(seed_ ^ kBurstSeedMix, rms);
    nextClick_ = -1;
    if (perSecond_ > 0.0) ScheduleNextClick();
}

void ChannelInterference::ScheduleNextClick() {
    // Exponential waiting times, from a uniform draw in (0, 1].
    const double uniform = (static_cast<double>(arrivals_() >> 11) + 1.0) * 0x1.0p-53;
    const double wait = -std::log(uniform) / perSecond_;
    // Counting from the later of now and the burst's end keeps bursts from overlapping.
    nextClick_ = std::max(index_, clickEnd_) + static_cast<std::int64_t>(std::llround(wait * sampleRate_));
}

double ChannelInterference::Next() {
    double value = 0.0;
    if (carrierAmplitude_ > 0.0)
        value += carrierAmplitude_ * std::cos(carrierStep_ * static_cast<double>(index_));
    if (perSecond_ > 0.0) {
        if (index_ == nextClick_) {
            // At 11025 samples/s, 0.001 s gives 11 samples. At least one keeps the next start
            // ahead of index_, which the equality test above relies on.
            clickEnd_ = index_ + std::max<std::int64_t>(1, std::llround(kClickSeconds * sampleRate_));
            ++clicks_;
            ScheduleNextClick();
        }
        if (index_ < clickEnd_) value += burst_.Next();
    }
    ++index_;
    return value;
}

}  // namespace quellmark
