#pragma once
#include <array>
#include <cstdint>

namespace quellmark {

// In-place complex transforms on nn interleaved (re, im) float pairs, nn a
// power of two. FftAnalyse uses exp(+2 pi i km/nn), FftSynthesise
// exp(-2 pi i km/nn); neither scales. Every angle uses 6.2831852 for a full
// circle, twiddle factors come from the per-stage recurrence, and every
// assignment is evaluated in double and rounded to float once: the exact
// float results are part of the on-air behaviour, so this is the definition
// that the faster FftPlan must match bit for bit.
void FftAnalyse(float* buffer, int nn);
void FftSynthesise(float* buffer, int nn);

inline constexpr double kFullCircle = 6.2831852;

// A transform of fixed size and direction with its twiddle factors computed
// once by the same recurrence as FftAnalyse/FftSynthesise, so that results are
// identical to theirs. Butterflies of a stage are independent of each other
// and run block by block over contiguous twiddles.
template <int NN>
class FftPlan {
    static_assert(NN >= 2 && (NN & (NN - 1)) == 0, "size must be a power of two");

public:
    // allowVector = false keeps to the scalar butterflies (for comparison).
    explicit FftPlan(int sign, bool allowVector = true);

    void Run(float* buffer) const;

    // Inverse-direction use in the receiver: only the values at complex
    // positions [firstNonZero, lastNonZero] of the input may be non-zero
    // (all others exactly +0), and only the real parts of outputs
    // [firstOutput, firstOutput + NN/2) are needed. Butterflies whose inputs
    // are all zero and last-stage halves whose outputs are unused are skipped;
    // every value that is produced equals the one Run would give.
    void RunBandLimited(float* buffer, int firstNonZero, int lastNonZero, int firstOutput) const;

private:
    static constexpr int kStages = [] {
        int s = 0;
        for (int n = 1; n < NN; n <<= 1) ++s;
        return s;
    }();

    void BitReverse(float* buffer) const;
    void RunStage(float* buffer, int half, int firstBlock, int lastBlock) const;

    // Twiddles of stage s (half-size L = 2^s) at offset L - 1.
    std::array<float, NN> twiddleRe_{};
    std::array<float, NN> twiddleIm_{};
    std::array<std::uint16_t, NN> reversed_{};
    std::array<std::uint16_t, NN> swapFrom_{};
    std::array<std::uint16_t, NN> swapTo_{};
    int swapCount_ = 0;
    bool useAvx2_ = false;
};

extern template class FftPlan<16>;
extern template class FftPlan<2048>;

}  // namespace quellmark
