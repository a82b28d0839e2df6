#pragma once
#include <cstdint>
#include <random>

#include "tools/ChannelNoise.h"

namespace quellmark {

inline constexpr double kClickSeconds = 0.001;
inline constexpr double kMaxClickRate = 100.0;

// What a real receiver hears beside the signal and the white noise: a steady
// carrier (a birdie) and impulse noise (clicks). A carrier is a sine of
// fixed frequency, amplitude and phase; a click is a burst of white Gaussian
// noise lasting kClickSeconds, the bursts starting at random (a Poisson
// process of the given rate). Both come from their own generator, seeded
// apart from the channel's noise, so that adding them changes no other
// sample of the channel.
class ChannelInterference {
public:
    ChannelInterference(std::uint64_t seed, double sampleRate);

    // The carrier's frequency and peak amplitude (0: none).
    void SetCarrier(double hz, double amplitude);
    // Clicks a second and their RMS while they last (0: none).
    void SetClicks(double perSecond, double rms);

    // The interference at the next sample.
    double Next();
    std::int64_t Clicks() const { return clicks_; }

private:
    void ScheduleNextClick();

    double sampleRate_;
    std::uint64_t seed_;
    double carrierStep_ = 0.0;  // radians per sample
    double carrierAmplitude_ = 0.0;
    double perSecond_ = 0.0;
    std::mt19937_64 arrivals_;
    GaussianNoise burst_;
    std::int64_t index_ = 0;
    std::int64_t nextClick_ = -1;
    std::int64_t clickEnd_ = -1;
    std::int64_t clicks_ = 0;
};

}  // namespace quellmark
