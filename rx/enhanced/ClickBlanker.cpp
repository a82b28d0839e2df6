#include "rx/enhanced/ClickBlanker.h"

#include <algorithm>

namespace quellmark {
namespace {

// A click's segment holds this many times the mean energy of the segments
// on each side. White noise alone (8 against 40 degrees of freedom) gets
// there about once in ten million segments; a click 20 dB above a signal
// at -2 dB in 2500 Hz stands at least 16 times over.
constexpr double kOverSides = 10.0;
// Below this a segment is silence, not a click (16-bit rounding over 8 samples).
constexpr double kLeastEnergy = 8.0;

}  // namespace

int ClickBlanker::Blank(const std::int16_t* slot, std::array<std::int16_t, kBlockSize>& out) {
    constexpr int kKept = kContext + kGap;
    std::copy(energy_.end() - kKept, energy_.end(), energy_.begin());
    for (int s = 0; s < kSegments; ++s) {
        double sum = 0.0;
        for (int i = 0; i < kSegment; ++i) {
            const double x = slot[s * kSegment + i];
            sum += x * x;
        }
        energy_[kKept + s] = sum;
    }
    const auto mean = [&](int from, int count) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i) sum += energy_[from + i];
        return sum / count;
    };
    if (slot != out.data()) std::copy_n(slot, kBlockSize, out.begin());
    int blanked = 0;
    int blankedUpTo = -1;  // the last segment already set to zero
    for (int s = 0; s < kSegments; ++s) {
        const int at = kKept + s;
        const double here = energy_[at];
        if (here < kLeastEnergy) continue;
        const double before = mean(at - kKept, kContext);
        const int afterCount = std::min(kContext, kSegments - 1 - s - kGap);
        const double after = afterCount > 0 ? mean(at + kGap + 1, afterCount) : 0.0;
        if (here <= kOverSides * std::max(before, after)) continue;
        for (int b = std::max(s - 1, blankedUpTo + 1); b <= std::min(s + 1, kSegments - 1); ++b) {
            std::fill_n(out.begin() + b * kSegment, kSegment, std::int16_t{0});
            ++blanked;
            blankedUpTo = b;
        }
    }
    return blanked;
}

}  // namespace quellmark
