#include "rx/enhanced/CycleCombiner.h"

#include <algorithm>
#include <cmath>

namespace quellmark {
namespace {

// The correlations fade by e over about 15 s of elements, aged once a block.
constexpr int kAgeingElements = 64;
constexpr float kAgeing = 0.98769f;  // exp(-64 / 5168)
// A period must stand this many median deviations above the median lag.
constexpr float kPeriodSignificance = 8.0f;
// A divisor of the best lag is taken when it keeps this share of its correlation.
constexpr float kDivisorShare = 0.7f;
// An element this far above the noise (12 dB) reads on its own, nearly
// without errors (a lower bar lets a -4 dB message's misread elements veto its
// true period). Repetitions of a strong cycle agree in all but a few elements;
// a lag that only resembles a period agrees in about half. Fewer strong pairs
// than kFewPairs tell nothing either way.
constexpr float kStrongSnr = 16.0f;
constexpr float kAgreeingShare = 0.75f;
constexpr int kFewPairs = 8;

}  // namespace

void CycleCombiner::Push(const ElementSoft& element) {
    const int at = static_cast<int>(count_ & (kHistory - 1));
    llr_[at] = element.llr;
    strongTone_[at] = element.snr > kStrongSnr
                          ? static_cast<std::int8_t>(std::max_element(element.llr.begin(), element.llr.end()) -
                                                     element.llr.begin())
                          : std::int8_t{-1};

    // Tone probabilities less their mean: strong and weak elements alike
    // count at most one.
    float top = std::max({element.llr[0], element.llr[1], element.llr[2]});
    std::array<float, kEnhancedTones> p{};
    float sum = 0.0f;
    for (int k = 0; k < kEnhancedTones; ++k) sum += p[k] = std::exp(element.llr[k] - top);
    const int reversed = kHistory - 1 - at;
    for (int k = 0; k < kEnhancedTones; ++k) {
        const float v = p[k] / sum - 1.0f / 3.0f;
        shape_[k][reversed] = v;
        shape_[k][reversed + kHistory] = v;
    }
    ++count_;

    // Lag P pairs this element with the one P elements older, stored P places further on.
    const int lags = static_cast<int>(std::min<std::int64_t>(kMaxPeriod, count_ - 1));
    const float v0 = shape_[0][reversed], v1 = shape_[1][reversed], v2 = shape_[2][reversed];
    const float* s0 = &shape_[0][reversed];
    const float* s1 = &shape_[1][reversed];
    const float* s2 = &shape_[2][reversed];
    for (int lag = kMinPeriod; lag <= lags; ++lag)
        correlation_[lag] += v0 * s0[lag] + v1 * s1[lag] + v2 * s2[lag];

    if (++sinceAgeing_ == kAgeingElements) {
        sinceAgeing_ = 0;
        for (float& c : correlation_) c *= kAgeing;
    }
}

int CycleCombiner::ChoosePeriod() {
    const int lags = static_cast<int>(std::min<std::int64_t>(kMaxPeriod, count_ / 2));
    if (lags < 2 * kMinPeriod) return 0;
    const int n = lags - kMinPeriod + 1;
    std::copy_n(&correlation_[kMinPeriod], n, sorted_.begin());
    std::nth_element(sorted_.begin(), sorted_.begin() + n / 2, sorted_.begin() + n);
    const float median = sorted_[n / 2];
    for (int i = 0; i < n; ++i) sorted_[i] = std::fabs(sorted_[i] - median);
    std::nth_element(sorted_.begin(), sorted_.begin() + n / 2, sorted_.begin() + n);
    const float deviation = sorted_[n / 2];

    int best = kMinPeriod;
    for (int lag = kMinPeriod; lag <= lags; ++lag)
        if (correlation_[lag] > correlation_[best]) best = lag;
    if (!(correlation_[best] - median > kPeriodSignificance * deviation) || correlation_[best] <= 0.0f) return 0;
    // The correlation repeats at every multiple of the period: take the
    // shortest lag that divides the best and keeps most of its correlation.
    for (int divisor = best / kMinPeriod; divisor >= 2; --divisor)
        if (best % divisor == 0 && correlation_[best / divisor] >= kDivisorShare * correlation_[best])
            return best / divisor;
    return best;
}

bool CycleCombiner::StrongReadingsDisagree(int period) const {
    const std::int64_t first = std::max<std::int64_t>(0, count_ - kSpan) + period;
    int pairs = 0;
    int agreeing = 0;
    for (std::int64_t j = first; j < count_; ++j) {
        const std::int8_t tone = strongTone_[static_cast<int>(j & (kHistory - 1))];
        const std::int8_t earlier = strongTone_[static_cast<int>((j - period) & (kHistory - 1))];
        if (tone < 0 || earlier < 0) continue;
        ++pairs;
        if (tone == earlier) ++agreeing;
    }
    return pairs >= kFewPairs && agreeing < kAgreeingShare * pairs;
}

void CycleCombiner::Fold(int period) {
    for (auto& f : folded_) f.fill(0.0f);
    const std::int64_t first = std::max<std::int64_t>(0, count_ - kSpan);
    int phase = static_cast<int>(first % period);
    for (std::int64_t j = first; j < count_; ++j) {
        const auto& l = llr_[static_cast<int>(j & (kHistory - 1))];
        for (int k = 0; k < kEnhancedTones; ++k) folded_[phase][k] += l[k];
        if (++phase == period) phase = 0;
    }
}

int CycleCombiner::ReadCycle(int period) {
    // Start right after the surest separator, so that the first character
    // read is a whole one.
    int start = 0;
    float surest = -INFINITY;
    for (int p = 0; p < period; ++p) {
        const auto& f = folded_[p];
        const float margin = f[kSeparatorTone] - std::max(f[kDashTone], f[kDotTone]);
        if (margin > surest) {
            surest = margin;
            start = p;
        }
    }
    assembler_.Reset();
    int characters = 0;
    for (int i = 1; i <= period && characters < kMaxCharacters; ++i)
        if (const auto read = assembler_.Push(folded_[(start + i) % period])) {
            closedAt_[characters] = (start + i) % period;
            cycle_[characters++] = *read;
        }
    return characters;
}

}  // namespace quellmark
