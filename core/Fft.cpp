#include "core/Fft.h"

#include <cmath>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quellmark {
namespace {

// The twiddle factors of one stage (mmax floats per half-block) by the
// recurrence: two sines per stage, every step rounded to float.
struct TwiddleRecurrence {
    float wr = 1.0f;
    float wi = 0.0f;
    float wpr;
    float wpi;

    TwiddleRecurrence(int sign, int mmax) {
        const float theta = static_cast<float>(sign * kFullCircle / mmax);
        const float wtemp = static_cast<float>(std::sin(0.5 * static_cast<double>(theta)));
        wpr = static_cast<float>(-2.0 * wtemp * static_cast<double>(wtemp));
        wpi = static_cast<float>(std::sin(static_cast<double>(theta)));
    }

    void Advance() {
        const float wtemp = wr;
        wr = static_cast<float>((static_cast<double>(wr) * wpr - static_cast<double>(wi) * wpi) + wr);
        wi = static_cast<float>((static_cast<double>(wi) * wpr + static_cast<double>(wtemp) * wpi) + wi);
    }
};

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
        TwiddleRecurrence w(sign, mmax);
        for (int m = 1; m < mmax; m += 2) {
            const float wr = w.wr;
            const float wi = w.wi;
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
            w.Advance();
        }
        mmax = istep;
    }
}

// One stage over the butterfly blocks [firstBlock, lastBlock], half-size
// `half`. Each butterfly forms its two products in double (where they are
// exact), rounds their sum once to float, and does the four remaining single
// additions in float, which round exactly as double-then-float would.
void StageScalar(float* __restrict d, const float* __restrict wre, const float* __restrict wim, int half,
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

#if defined(__x86_64__) && defined(__GNUC__)
#define QUELLMARK_HAVE_AVX2_STAGE 1
// The same butterflies four at a time: products and their sums in 4 x double
// lanes, then rounded to float, exactly as the scalar form. Needs half >= 4.
__attribute__((target("avx2"))) void StageAvx2(float* __restrict d, const float* __restrict wre,
                                               const float* __restrict wim, int half, int firstBlock,
                                               int lastBlock) {
    for (int block = firstBlock; block <= lastBlock; ++block) {
        float* a = d + 4 * half * block;
        float* b = a + 2 * half;
        for (int k = 0; k < half; k += 4) {
            const __m256 bv = _mm256_loadu_ps(b + 2 * k);
            const __m128 bLo = _mm256_castps256_ps128(bv);
            const __m128 bHi = _mm256_extractf128_ps(bv, 1);
            const __m256d br = _mm256_cvtps_pd(_mm_shuffle_ps(bLo, bHi, _MM_SHUFFLE(2, 0, 2, 0)));
            const __m256d bi = _mm256_cvtps_pd(_mm_shuffle_ps(bLo, bHi, _MM_SHUFFLE(3, 1, 3, 1)));
            const __m256d wr = _mm256_cvtps_pd(_mm_loadu_ps(wre + k));
            const __m256d wi = _mm256_cvtps_pd(_mm_loadu_ps(wim + k));
            const __m128 tempr = _mm256_cvtpd_ps(_mm256_sub_pd(_mm256_mul_pd(wr, br), _mm256_mul_pd(wi, bi)));
            const __m128 tempi = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(wr, bi), _mm256_mul_pd(wi, br)));

            const __m256 av = _mm256_loadu_ps(a + 2 * k);
            const __m128 aLo = _mm256_castps256_ps128(av);
            const __m128 aHi = _mm256_extractf128_ps(av, 1);
            const __m128 ar = _mm_shuffle_ps(aLo, aHi, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 ai = _mm_shuffle_ps(aLo, aHi, _MM_SHUFFLE(3, 1, 3, 1));

            const __m128 newBr = _mm_sub_ps(ar, tempr);
            const __m128 newBi = _mm_sub_ps(ai, tempi);
            const __m128 newAr = _mm_add_ps(tempr, ar);
            const __m128 newAi = _mm_add_ps(tempi, ai);
            _mm256_storeu_ps(b + 2 * k, _mm256_set_m128(_mm_unpackhi_ps(newBr, newBi), _mm_unpacklo_ps(newBr, newBi)));
            _mm256_storeu_ps(a + 2 * k, _mm256_set_m128(_mm_unpackhi_ps(newAr, newAi), _mm_unpacklo_ps(newAr, newAi)));
        }
    }
}
#endif

bool CpuHasAvx2() {
#ifdef QUELLMARK_HAVE_AVX2_STAGE
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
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
FftPlan<NN>::FftPlan(int sign, bool allowVector) : useAvx2_(allowVector && CpuHasAvx2()) {
    for (int i = 0; i < NN; ++i) {
        const int j = BitReversed(i, kStages);
        reversed_[i] = static_cast<std::uint16_t>(j);
        if (i < j) {
            swapFrom_[swapCount_] = static_cast<std::uint16_t>(i);
            swapTo_[swapCount_] = static_cast<std::uint16_t>(j);
            ++swapCount_;
        }
    }
    // Same recurrence and rounding as Transform, stage by stage.
    for (int half = 1; half < NN; half *= 2) {
        TwiddleRecurrence w(sign, 2 * half);
        for (int k = 0; k < half; ++k) {
            twiddleRe_[half - 1 + k] = w.wr;
            twiddleIm_[half - 1 + k] = w.wi;
            w.Advance();
        }
    }
}

template <int NN>
void FftPlan<NN>::RunStage(float* buffer, int half, int firstBlock, int lastBlock) const {
    const float* wre = &twiddleRe_[half - 1];
    const float* wim = &twiddleIm_[half - 1];
    if (half <= 2) {
        // Twiddle 0 of every stage is exactly (1, 0): its products reduce to
        // the input itself, so those butterflies are a plain sum and difference
        // with the same values. The one other twiddle of the second stage is
        // not exact and goes through the general form.
        for (int block = firstBlock; block <= lastBlock; ++block) {
            float* a = buffer + 4 * half * block;
            float* b = a + 2 * half;
            const float br = b[0];
            const float bi = b[1];
            b[0] = a[0] - br;
            b[1] = a[1] - bi;
            a[0] = br + a[0];
            a[1] = bi + a[1];
            if (half == 2) {
                const double br1 = b[2];
                const double bi1 = b[3];
                const float tempr = static_cast<float>(wre[1] * br1 - wim[1] * bi1);
                const float tempi = static_cast<float>(wre[1] * bi1 + wim[1] * br1);
                b[2] = a[2] - tempr;
                b[3] = a[3] - tempi;
                a[2] = tempr + a[2];
                a[3] = tempi + a[3];
            }
        }
        return;
    }
#ifdef QUELLMARK_HAVE_AVX2_STAGE
    if (useAvx2_ && half >= 4) {
        StageAvx2(buffer, wre, wim, half, firstBlock, lastBlock);
        return;
    }
#endif
    StageScalar(buffer, wre, wim, half, firstBlock, lastBlock);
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
        RunStage(buffer, half, 0, NN / (2 * half) - 1);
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
    for (int p = 0; p < NN; ++p) groupLive[p] = reversed_[p] >= firstNonZero && reversed_[p] <= lastNonZero;
    for (int half = 1; half < NN / 2; half *= 2) {
        const int blocks = NN / (2 * half);
        int runStart = -1;
        for (int block = 0; block <= blocks; ++block) {
            const bool live = block < blocks && (groupLive[2 * block] || groupLive[2 * block + 1]);
            if (block < blocks) groupLive[block] = live;
            if (live && runStart < 0) runStart = block;
            if (!live && runStart >= 0) {
                RunStage(buffer, half, runStart, block - 1);
                runStart = -1;
            }
        }
    }
    // Last stage: output k and k + NN/2 share one butterfly; compute only the
    // real part of whichever of the pair lies in the wanted range.
    const int half = NN / 2;
    const float* wre = &twiddleRe_[half - 1];
    const float* wim = &twiddleIm_[half - 1];
    auto tempr = [&](int k) {
        const float* b = buffer + 2 * (k + half);
        return static_cast<float>(static_cast<double>(wre[k]) * b[0] - static_cast<double>(wim[k]) * b[1]);
    };
    for (int k = 0; k < firstOutput; ++k) buffer[2 * (k + half)] = buffer[2 * k] - tempr(k);
    for (int k = firstOutput; k < half; ++k) buffer[2 * k] = tempr(k) + buffer[2 * k];
}

template class FftPlan<16>;
template class FftPlan<2048>;

}  // namespace quellmark
