#include "core/Fft.h"

#include <cmath>
#include <utility>

namespace quellmark {
namespace {

// Literal form of the transform, numbering the floats from 1 as d[1..2nn].
void Transform(float* buffer, int nn, int sign) {
    float* d = buffer - 1;
    const int n = 2 * nn;
    int j = 1;
    for (int i = 1; i <= n - 1; i += 2) {
        if (i < j) {
            std::swap(d[i], d[j]);
            std::swap(d[i + 1], d[j + 1]);
        }
        int m = n / 2;
        while (m >= 2 && m < j) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
    int mmax = 2;
    while (mmax < n) {
        const int istep = 2 * mmax;
        const float theta = static_cast<float>(sign * kFullCircle / mmax);
        float wtemp = static_cast<float>(std::sin(0.5 * static_cast<double>(theta)));
        const float wpr = static_cast<float>(-2.0 * wtemp * static_cast<double>(wtemp));
        const float wpi = static_cast<float>(std::sin(static_cast<double>(theta)));
        float wr = 1.0f;
        float wi = 0.0f;
        for (int m = 1; m < mmax; m += 2) {
            for (int i = m; i <= n; i += istep) {
                const int jj = i + mmax;
                const float tempr = static_cast<float>(static_cast<double>(wr) * d[jj] -
                                                       static_cast<double>(wi) * d[jj + 1]);
                const float tempi = static_cast<float>(static_cast<double>(wr) * d[jj + 1] +
                                                       static_cast<double>(wi) * d[jj]);
                d[jj] = static_cast<float>(static_cast<double>(d[i]) - tempr);
                d[jj + 1] = static_cast<float>(static_cast<double>(d[i + 1]) - tempi);
                d[i] = static_cast<float>(static_cast<double>(tempr) + d[i]);
                d[i + 1] = static_cast<float>(static_cast<double>(tempi) + d[i + 1]);
            }
            wtemp = wr;
            wr = static_cast<float>((static_cast<double>(wr) * wpr - static_cast<double>(wi) * wpi) + wr);
            wi = static_cast<float>((static_cast<double>(wi) * wpr + static_cast<double>(wtemp) * wpi) + wi);
        }
        mmax = istep;
    }
}

// One stage over the butterfly blocks [firstBlock, lastBlock].
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void Stage(float* __restrict d, const float* __restrict wre, const float* __restrict wim, int half,
           int firstBlock, int lastBlock) {
    for (int block = firstBlock; block <= lastBlock; ++block) {
        float* __restrict a = d + 4 * half * block;
        float* __restrict b = a + 2 * half;
        for (int k = 0; k < half; ++k) {
            const double br = b[2 * k];
            const double bi = b[2 * k + 1];
            const float tempr = static_cast<float>(wre[k] * br - wim[k] * bi);
            const float tempi = static_cast<float>(wre[k] * bi + wim[k] * br);
            b[2 * k] = a[2 * k] - tempr;
            b[2 * k + 1] = a[2 * k + 1] - tempi;
            a[2 * k] = tempr + a[2 * k];
            a[2 * k + 1] = tempi + a[2 * k + 1];
        }
    }
}

constexpr int BitReversed(int value, int bits) {
    int r = 0;
    for (int b = 0; b < bits; ++b) r |= ((value >> b) & 1) << (bits - 1 - b);
    return r;
}

}  // namespace

void FftAnalyse(float* buffer, int nn) { Transform(buffer, nn, +1); }
void FftSynthesise(float* buffer, int nn) { Transform(buffer, nn, -1); }

template <int NN>
FftPlan<NN>::FftPlan(int sign) {
    for (int i = 0; i < NN; ++i) {
        const int j = BitReversed(i, kStages);
        if (i < j) {
            swapFrom_[swapCount_] = static_cast<std::uint16_t>(i);
            swapTo_[swapCount_] = static_cast<std::uint16_t>(j);
            ++swapCount_;
        }
    }
    // Same recurrence and rounding as Transform, stage by stage.
    for (int half = 1; half < NN; half *= 2) {
        const int mmax = 2 * half;
        const float theta = static_cast<float>(sign * kFullCircle / mmax);
        float wtemp = static_cast<float>(std::sin(0.5 * static_cast<double>(theta)));
        const float wpr = static_cast<float>(-2.0 * wtemp * static_cast<double>(wtemp));
        const float wpi = static_cast<float>(std::sin(static_cast<double>(theta)));
        float wr = 1.0f;
        float wi = 0.0f;
        for (int k = 0; k < half; ++k) {
            twiddleRe_[half - 1 + k] = wr;
            twiddleIm_[half - 1 + k] = wi;
            wtemp = wr;
            wr = static_cast<float>((static_cast<double>(wr) * wpr - static_cast<double>(wi) * wpi) + wr);
            wi = static_cast<float>((static_cast<double>(wi) * wpr + static_cast<double>(wtemp) * wpi) + wi);
        }
    }
}

template <int NN>
void FftPlan<NN>::BitReverse(float* buffer) const {
    for (int s = 0; s < swapCount_; ++s) {
        float* a = buffer + 2 * swapFrom_[s];
        float* b = buffer + 2 * swapTo_[s];
        std::swap(a[0], b[0]);
        std::swap(a[1], b[1]);
    }
}

template <int NN>
void FftPlan<NN>::Run(float* buffer) const {
    BitReverse(buffer);
    for (int half = 1; half < NN; half *= 2) {
        Stage(buffer, &twiddleRe_[half - 1], &twiddleIm_[half - 1], half, 0, NN / (2 * half) - 1);
    }
}

template <int NN>
void FftPlan<NN>::RunBandLimited(float* buffer, int firstNonZero, int lastNonZero, int firstOutput) const {
    BitReverse(buffer);
    // After stage s, the group of 2^s positions starting at g * 2^s holds only
    // bins congruent to BitReversed(g) modulo NN / 2^s; it is all zero when no
    // such bin lies in [firstNonZero, lastNonZero]. A butterfly block whose two
    // input groups are both zero produces exact zeros and is skipped.
    std::array<bool, NN> groupLive{};
    for (int p = 0; p < NN; ++p) {
        const int bin = BitReversed(p, kStages);
        groupLive[p] = bin >= firstNonZero && bin <= lastNonZero;
    }
    for (int half = 1, s = 0; half < NN / 2; half *= 2, ++s) {
        const int blocks = NN / (2 * half);
        for (int block = 0; block < blocks; ++block) {
            const bool live = groupLive[2 * block] || groupLive[2 * block + 1];
            groupLive[block] = live;
            if (live) Stage(buffer, &twiddleRe_[half - 1], &twiddleIm_[half - 1], half, block, block);
        }
    }
    // Last stage: output k and k + NN/2 share one butterfly; compute only the
    // real part of whichever of the pair lies in the wanted range.
    const int half = NN / 2;
    const float* wre = &twiddleRe_[half - 1];
    const float* wim = &twiddleIm_[half - 1];
    for (int k = 0; k < half; ++k) {
        float* a = buffer + 2 * k;
        float* b = a + 2 * half;
        const float tempr = static_cast<float>(static_cast<double>(wre[k]) * b[0] - static_cast<double>(wim[k]) * b[1]);
        const bool wantA = k >= firstOutput && k < firstOutput + half;
        if (wantA) {
            a[0] = tempr + a[0];
        } else {
            b[0] = a[0] - tempr;
        }
    }
}

template class FftPlan<16>;
template class FftPlan<2048>;

}  // namespace quellmark
