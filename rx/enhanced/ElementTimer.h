#pragma once
#include <array>
#include <complex>
#include <cstdint>

#include "core/Tables.h"
#include "rx/enhanced/ToneCorrelator.h"

namespace quellmark {

// One element's matched-filter outputs at the chosen timing.
struct ElementSample {
    std::int64_t index = 0;  // elements counted since start; steady across timing corrections
    std::array<std::complex<float>, kEnhancedTones> tone{};
};

// Finds the element grid in the correlations of one block and cuts the block
// into elements. The energy of the three filters, summed per position of the
// 32-sample grid and averaged over recent blocks, peaks where the windows
// line up with the elements; the grid is re-found in every block (with a
// little hysteresis), so a wrong or drifting grid never stays. A sound card
// whose clock is off moves the grid steadily (a sample per block at 500 ppm);
// while the grid stands out clearly its steps give that rate, and the kept
// energy is moved on by it before each block is added, so that averaging over
// blocks does not lag behind.
class ElementTimer {
public:
    static constexpr int kHistory = kElementSamples;  // correlations kept from the block before
    static constexpr int kBuffer = kHistory + kBlockSize;
    using Correlations = std::array<std::array<std::complex<float>, kBuffer>, kEnhancedTones>;
    // Elements one block can end: Cut's ends lie on the grid from the kept
    // history to the block's end.
    static constexpr int kMostElements = (kBuffer + kElementSamples - 1) / kElementSamples;

    // Buffer for the next block: positions 0..31 hold the end of the previous
    // block, the block goes to positions 32..2079.
    Correlations& Buffer() { return buffer_; }

    // Decides the grid for the block just correlated (whose first sample has
    // absolute index `blockStart`) and hands each element ending in the block
    // to `take`. Returns the number of elements.
    template <typename Take>
    int Cut(std::int64_t blockStart, Take&& take);

    // Keep the grid once it has been found with `contrast` (for measuring
    // what re-finding it gives).
    void FixOnceFound(float contrast) { fixAt_ = contrast; }

    // Strength of the grid: how far the best position's energy stands above
    // the mean over all positions (0 for no structure).
    float Contrast() const { return contrast_; }
    int GridPosition() const { return position_; }

private:
    void Decide(std::int64_t blockStart);

    Correlations buffer_{};
    std::array<double, kElementSamples> energy_{};
    double rate_ = 0.0;   // grid drift in samples per block
    double moved_ = 0.0;  // drift not yet applied to the kept energy
    int position_ = kElementSamples - 1;  // sample index mod 32 at which elements end
    std::int64_t lastEnd_ = -1;
    std::int64_t elements_ = 0;
    float contrast_ = 0.0f;
    float fixAt_ = 0.0f;  // 0: never fixed
    bool fixed_ = false;
};

template <typename Take>
int ElementTimer::Cut(std::int64_t blockStart, Take&& take) {
    Decide(blockStart);
    // Next end: the first sample on the grid more than half an element after
    // the last one, so a corrected grid neither repeats nor skips an element.
    std::int64_t end = lastEnd_ < 0 ? blockStart : lastEnd_ + kElementSamples / 2 + 1;
    const std::int64_t shift = ((position_ - end) % kElementSamples + kElementSamples) % kElementSamples;
    end += shift;
    const std::int64_t earliest = blockStart - kHistory;
    if (end < earliest) end += kElementSamples * ((earliest - end + kElementSamples - 1) / kElementSamples);
    int count = 0;
    for (; end < blockStart + kBlockSize; end += kElementSamples) {
        const int at = static_cast<int>(end - earliest);
        ElementSample e;
        e.index = elements_++;
        for (int k = 0; k < kEnhancedTones; ++k) e.tone[k] = buffer_[k][at];
        take(e);
        lastEnd_ = end;
        ++count;
    }
    for (int k = 0; k < kEnhancedTones; ++k)
        for (int i = 0; i < kHistory; ++i) buffer_[k][i] = buffer_[k][kBlockSize + i];
    return count;
}

}  // namespace quellmark
