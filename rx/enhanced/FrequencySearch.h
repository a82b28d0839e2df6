#pragma once
#include <array>
#include <complex>
#include <cstdint>
#include <optional>

#include "core/OnAir.h"

namespace quellmark {

// Finds a signal anywhere within the tuning tolerance, before the matched
// filters can hear it: they pass only about +-150 Hz around each tone, and
// the finer estimator (FrequencyEstimator) reads the offset from their
// outputs, so it cannot see beyond that.
//
// Input: every capture slot, raw. Output: an offset in Hz for the tone
// filters, when the signal's three spectral lines stand clear at a place the
// filters do not listen to. Each tone is a gated but phase-continuous cosine
// at a multiple of the element rate, so a mistuned signal shows in a block's
// spectrum (2048 points, 5.4 Hz a bin) as three lines exactly 128 bins apart.
// A place is scored by the weaker two of its three lines over the noise floor,
// so that a steady carrier (one line, however strong) never scores; a click
// raises every bin alike and leaves the ratio to the floor alone.
class FrequencySearch {
public:
    static constexpr int kFftSize = kBlockSize;
    static constexpr int kMinToleranceHz = 50;
    static constexpr int kMaxToleranceHz = 400;
    static constexpr int kDefaultToleranceHz = 200;

    FrequencySearch();
    ~FrequencySearch();
    FrequencySearch(const FrequencySearch&) = delete;
    FrequencySearch& operator=(const FrequencySearch&) = delete;

    // Offsets searched: -hz..+hz (clamped to the limits above).
    void SetTolerance(int hz);
    int ToleranceHz() const { return toleranceHz_; }

    // Takes one slot; returns the offset to move the filters to when the
    // signal stands clearly elsewhere than `currentHz`, the filters' offset now.
    std::optional<double> Push(const std::int16_t* slot, double currentHz);

    // Best place's score in the last slot (the weaker two lines over the
    // floor, summed), and where it was; for tests and measurement.
    float BestScore() const { return bestScore_; }
    double BestHz() const { return bestHz_; }
    // Whether the best place stands clear enough to be the signal.
    bool BestIsClear() const;

    // The averaged power spectrum of the recent slots (bins of kBinHz) and
    // its floor (the median bin of the usual passband), for the carrier notch.
    static constexpr double kBinHz = static_cast<double>(kDeviceSampleRate) / kFftSize;
    static constexpr int kBins = kFftSize / 2 + 1;
    const std::array<float, kBins>& Power() const { return power_; }
    float Floor() const { return floor_; }
    // The bins of the three tones when the filters are `offsetHz` off.
    static std::array<int, 3> ToneBins(double offsetHz);

private:
    float Score(int shift) const;
    double Interpolate(int shift) const;

    float* input_ = nullptr;
    std::complex<float>* spectrum_ = nullptr;
    void* plan_ = nullptr;
    std::array<float, kFftSize> window_{};
    std::array<float, kBins> power_{};
    std::array<float, kBins> scratch_{};
    float floor_ = 0.0f;
    float bestScore_ = 0.0f;
    double bestHz_ = 0.0;
    int toleranceHz_ = kDefaultToleranceHz;
};

}  // namespace quellmark
