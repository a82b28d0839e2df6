#pragma once
#include <array>
#include <complex>
#include <optional>

#include "rx/enhanced/ElementTimer.h"

namespace quellmark {

// Estimates how far the signal is off frequency. Each tone is a gated but
// phase-continuous cosine, so a third of the signal power sits in three
// spectral lines; in the filter outputs taken once per element (344.5 per
// second) a mistuned signal shows as a line at the offset, common to the
// three tones. Spectra of kLength elements (0.74 s) are averaged, and the
// line is taken once it stands well above the average bin in two spectra running.
class FrequencyEstimator {
public:
    static constexpr int kLength = 256;
    static constexpr double kMaxOffsetHz = 120.0;

    FrequencyEstimator();
    ~FrequencyEstimator();
    FrequencyEstimator(const FrequencyEstimator&) = delete;
    FrequencyEstimator& operator=(const FrequencyEstimator&) = delete;

    // Takes one element's outputs; once a spectrum is complete and its line
    // is clear, returns the remaining offset in Hz (to add to the filters').
    std::optional<double> Push(const ElementSample& element);

    // The filters moved: the spectra collected so far no longer apply.
    void Restart();

private:
    std::optional<double> Estimate();
    double Refine(double coarseHz) const;

    std::array<std::complex<float>*, kEnhancedTones> buffers_{};
    void* plan_ = nullptr;
    std::array<std::array<std::complex<float>, kLength>, kEnhancedTones> raw_{};
    std::array<float, kLength> power_{};
    int filled_ = 0;
    int lastBest_ = 0;
    bool lastClear_ = false;
};

}  // namespace quellmark
