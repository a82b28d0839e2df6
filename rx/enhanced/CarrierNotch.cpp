#include "rx/enhanced/CarrierNotch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quellmark {
namespace {

// Search range: the usual passband, about 150 to 3000 Hz.
constexpr int kFirstBin = 28;
constexpr int kLastBin = 557;
// A carrier's line (three bins) stands this far over three times the floor
// and over three times the median of the bins around it (+-kAround). At the
// highest SNR the signal's own strongest line stands about 30 times over
// its modulation around it.
constexpr float kOverFloor = 100.0f;
constexpr float kOverAround = 100.0f;
constexpr int kAround = 24;
constexpr int kNearTone = 2;  // bins
// A tone line this many times the stronger of the other two is a carrier
// on the tone: the signal's lines differ by at most about 20 (a tone in a
// tenth of the elements against one in almost half).
constexpr float kOverOtherTones = 50.0f;
// Bins within which a line is the carrier already followed.
constexpr int kSameCarrier = 3;
// Blocks a carrier is kept after its line was last seen (about 1 s).
constexpr int kForgetAfter = 6;
// Weight of each sample in the carrier's phasor: about 20 ms while the
// carrier is new, then about 80 ms once its frequency is followed, so that
// the notch narrows to about 2 Hz and spares a tone beside it.
constexpr double kFirstMeanGain = 1.0 / 220.0;
constexpr double kSteadyMeanGain = 1.0 / 880.0;
constexpr int kNarrowAfter = 5;  // blocks
// Share of a block's measured phase drift taken into the frequency.
constexpr double kTrackGain = 0.5;

double Wrapped(double phase) { return std::remainder(phase, 2.0 * std::numbers::pi); }

}  // namespace

int CarrierNotch::Carriers() const {
    return static_cast<int>(std::count_if(carriers_.begin(), carriers_.end(), [](const Carrier& c) { return c.active; }));
}

double CarrierNotch::CarrierHz(int i) const {
    for (const Carrier& c : carriers_) {
        if (!c.active) continue;
        if (i-- == 0) return c.hz;
    }
    return 0.0;
}

float CarrierNotch::LocalFloor(const FrequencySearch& search, int bin) {
    const auto& power = search.Power();
    int n = 0;
    for (int b = bin - kAround; b <= bin + kAround; ++b)
        if (std::abs(b - bin) > kNearTone && b >= 0 && b < FrequencySearch::kBins) scratch_[n++] = power[b];
    std::nth_element(scratch_.begin(), scratch_.begin() + n / 2, scratch_.begin() + n);
    return scratch_[n / 2];
}

bool CarrierNotch::IsSignalLine(const FrequencySearch& search, int bin, double filtersHz) const {
    const auto& power = search.Power();
    const auto line = [&](int b) { return power[b - 1] + power[b] + power[b + 1]; };
    const auto near = [&](const std::array<int, 3>& tones) {
        for (int k = 0; k < 3; ++k) {
            if (std::abs(bin - tones[k]) > kNearTone) continue;
            const float others = std::max(line(tones[(k + 1) % 3]), line(tones[(k + 2) % 3]));
            return line(bin) < kOverOtherTones * others;
        }
        return false;
    };
    return near(FrequencySearch::ToneBins(filtersHz)) ||
           (search.BestIsClear() && near(FrequencySearch::ToneBins(search.BestHz())));
}

void CarrierNotch::Start(const FrequencySearch& search, int bin) {
    auto free = std::find_if(carriers_.begin(), carriers_.end(), [](const Carrier& c) { return !c.active; });
    if (free == carriers_.end()) return;
    // A Hann-windowed line is nearly Gaussian in log power around its peak.
    const auto& power = search.Power();
    const double before = std::log(std::max(power[bin - 1], 1e-30f));
    const double at = std::log(std::max(power[bin], 1e-30f));
    const double after = std::log(std::max(power[bin + 1], 1e-30f));
    const double curve = before - 2.0 * at + after;
    const double fraction = curve < 0.0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    *free = Carrier{};
    free->active = true;
    free->hz = (bin + fraction) * FrequencySearch::kBinHz;
}

void CarrierNotch::Update(const FrequencySearch& search, double filtersHz) {
    for (Carrier& c : carriers_)
        if (c.active && ++c.unseen > kForgetAfter) c.active = false;
    const float floor = search.Floor();
    if (!(floor > 0.0f)) return;
    const auto& power = search.Power();
    for (int b = kFirstBin; b <= kLastBin; ++b) {
        if (power[b] < power[b - 1] || power[b] < power[b + 1]) continue;
        const float line = power[b - 1] + power[b] + power[b + 1];
        if (line < kOverFloor * 3.0f * floor) continue;
        Carrier* known = nullptr;
        for (Carrier& c : carriers_)
            if (c.active && std::abs(c.hz / FrequencySearch::kBinHz - b) <= kSameCarrier) known = &c;
        if (known != nullptr) {
            known->unseen = 0;
            continue;
        }
        if (line < kOverAround * 3.0f * LocalFloor(search, b) || IsSignalLine(search, b, filtersHz)) continue;
        Start(search, b);
    }
}

bool CarrierNotch::Cancel(const std::int16_t* slot, std::array<std::int16_t, kBlockSize>& out) {
    if (Carriers() == 0) return false;
    std::array<double, kBlockSize> work{};
    for (int i = 0; i < kBlockSize; ++i) work[i] = slot[i];
    for (Carrier& c : carriers_) {
        if (!c.active) continue;
        const double angle = 2.0 * std::numbers::pi * c.hz / kDeviceSampleRate;
        const std::complex<double> step = std::polar(1.0, angle);
        const double gain = c.blocks < kNarrowAfter ? kFirstMeanGain : kSteadyMeanGain;
        ++c.blocks;
        for (double& x : work) {
            c.mean += gain * (x * std::conj(c.rotor) - c.mean);
            x -= 2.0 * (c.mean * c.rotor).real();
            c.rotor *= step;
        }
        c.rotor /= std::abs(c.rotor);
        // The phasor turns at whatever frequency error is left: follow it.
        const double phase = std::arg(c.mean);
        if (c.tracked) c.hz += kTrackGain * Wrapped(phase - c.lastPhase) / (2.0 * std::numbers::pi * kBlockSeconds);
        c.lastPhase = phase;
        c.tracked = true;
    }
    for (int i = 0; i < kBlockSize; ++i) out[i] = static_cast<std::int16_t>(std::clamp(std::lround(work[i]), -32768L, 32767L));
    return true;
}

}  // namespace quellmark
