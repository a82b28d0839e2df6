#pragma once
#include <array>
#include <complex>
#include <cstdint>

#include "core/OnAir.h"
#include "rx/enhanced/FrequencySearch.h"

namespace quellmark {

// Takes steady carriers (birdies) out of the audio before the tone filters.
//
// Input: the averaged spectrum FrequencySearch made of the raw slot, the
// filters' offset, and the slot itself. Output: the slot without the
// carriers. A carrier is a line far above the noise floor and far above the
// spectrum around it (the signal's modulation is spread over hundreds of Hz;
// a carrier sits in a bin or two). The signal's own three tone lines, where
// the filters listen and where the search sees the signal, are left alone,
// unless one stands far above the other two: a carrier on a tone. Each
// carrier found is subtracted sample by sample: its phasor is the running
// mean (about 20 ms) of the audio turned down by its frequency, which is
// followed from that phasor's drift, so the notch is a few Hz wide. A
// carrier no longer seen for a while is let go. Fixed size; allocates
// nothing.
class CarrierNotch {
public:
    static constexpr int kMostCarriers = 4;

    // Finds new carriers in the search's spectrum and forgets old ones.
    void Update(const FrequencySearch& search, double filtersHz);
    // Subtracts the carriers from `slot` into `out` (kBlockSize samples);
    // false (and `out` untouched) when there are none.
    bool Cancel(const std::int16_t* slot, std::array<std::int16_t, kBlockSize>& out);

    int Carriers() const;
    // The frequency of carrier `i` of those active (in the order kept).
    double CarrierHz(int i) const;

private:
    struct Carrier {
        bool active = false;
        double hz = 0.0;
        std::complex<double> rotor{1.0, 0.0};  // exp(i 2 pi hz n / fs)
        std::complex<double> mean{};           // the carrier's phasor (half its amplitude)
        double lastPhase = 0.0;
        bool tracked = false;
        int unseen = 0;  // blocks since its line was last seen
        int blocks = 0;  // blocks cancelled
    };

    bool IsSignalLine(const FrequencySearch& search, int bin, double filtersHz) const;
    float LocalFloor(const FrequencySearch& search, int bin);
    void Start(const FrequencySearch& search, int bin);

    std::array<Carrier, kMostCarriers> carriers_{};
    std::array<float, 64> scratch_{};
};

}  // namespace quellmark
