#include "rx/enhanced/CoherentDetector.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace quellmark {
namespace {

// The noise estimate follows about 500 elements (1.5 s).
constexpr double kNoiseKeep = 1.0 - 1.0 / 500.0;
// Digital silence has no noise at all; this floor (below the rounding noise
// of 16-bit samples over one element) keeps the scale finite.
constexpr double kNoiseFloor = 1.0;
// Elements on each side whose energy gives the local amplitude.
constexpr int kNearReach = 4;
// Share of a steady channel's reference energy the long reference must keep.
constexpr double kSteadyShare = 0.7;
// Element energy over noise (about +10 dB in 2500 Hz) above which the tone
// energies decide as well as the phase does.
constexpr double kPhaseFreeSnr = 30.0;
// Element energy over noise (about -3 dB in 2500 Hz) from which the nearest
// neighbours' phase is clear enough to overrule the reference.
constexpr double kTurnSnr = 2.0;
// Near energies on the two sides of an element differing by this factor
// (9 dB), one of them strong, mark the edge of a ping.
constexpr double kEdgeRatio = 8.0;
// Mean energy of the two weaker of three noise-only filter outputs, in units
// of the noise: (1/3 + 1/3 + 1/2) / 2.
constexpr double kWeakerShare = 7.0 / 12.0;

}  // namespace

bool CoherentDetector::Push(const ElementSample& element, ElementSoft& out) {
    ring_[next_] = element;
    next_ = (next_ + 1) % kSpan;
    if (filled_ < kSpan) ++filled_;
    if (filled_ < kSpan) return false;

    const double noiseBefore = std::min(noise_, weakNoise_);
    const int centreAt = (next_ + kLongReach) % kSpan;
    const ElementSample& centre = ring_[centreAt];
    std::array<std::complex<double>, kEnhancedTones> longSum{};
    std::array<std::complex<double>, kEnhancedTones> shortSum{};
    std::array<std::complex<double>, kEnhancedTones> nearSum{};
    for (int i = 0; i < kSpan; ++i) {
        const ElementSample& e = ring_[(next_ + i) % kSpan];
        const bool near = i >= kLongReach - kShortReach && i <= kLongReach + kShortReach;
        for (int k = 0; k < kEnhancedTones; ++k) {
            longSum[k] += std::complex<double>(e.tone[k]);
            if (near) shortSum[k] += std::complex<double>(e.tone[k]);
            if (std::abs(i - kLongReach) <= kNearReach) nearSum[k] += std::complex<double>(e.tone[k]);
        }
    }
    // Take the long reference while it keeps (less its noise) nearly all the
    // energy a steady channel would give it.
    double longEnergy = 0.0;
    double shortEnergy = 0.0;
    double nearRefEnergy = 0.0;
    for (int k = 0; k < kEnhancedTones; ++k) {
        longEnergy += std::max(std::norm(longSum[k]) - 2 * kLongReach * noiseBefore, 0.0);
        shortEnergy += std::max(std::norm(shortSum[k]) - 2 * kShortReach * noiseBefore, 0.0);
        nearRefEnergy += std::max(std::norm(nearSum[k]) - 2 * kNearReach * noiseBefore, 0.0);
    }
    constexpr double kReachRatio = static_cast<double>(kLongReach) / kShortReach;
    constexpr double kNearRatio = static_cast<double>(kShortReach) / kNearReach;
    const bool steady =
        longReach_ && (!noiseKnown_ || longEnergy >= kSteadyShare * kReachRatio * kReachRatio * shortEnergy);
    // When even the short reference loses its phase (a fast fade), the
    // tone energies judge better than a wrong phase.
    const bool coherent =
        coherent_ && (steady || !noiseKnown_ || shortEnergy >= kSteadyShare * kNearRatio * kNearRatio * nearRefEnergy);
    auto& reference = steady ? longSum : shortSum;

    // Amplitude: every neighbour carried one of the three tones, so the
    // reference magnitudes (less their noise) add up to the amplitude times
    // the number of neighbours.
    const int kNeighbours = 2 * (steady ? kLongReach : kShortReach);
    std::array<double, kEnhancedTones> along{};
    double amplitudeSum = 0.0;
    double across = 0.0;
    double nearAlong = 0.0;  // the nearest neighbours' outputs along the reference phases
    for (int k = 0; k < kEnhancedTones; ++k) {
        reference[k] -= std::complex<double>(centre.tone[k]);
        const double magnitude = std::abs(reference[k]);
        const std::complex<double> unit = magnitude > 0.0 ? reference[k] / magnitude : std::complex<double>(1.0, 0.0);
        const std::complex<double> projected = std::complex<double>(centre.tone[k]) * std::conj(unit);
        along[k] = projected.real();
        nearAlong += ((nearSum[k] - std::complex<double>(centre.tone[k])) * std::conj(unit)).real();
        across += projected.imag() * projected.imag();
        const double clean = magnitude * magnitude - (noiseKnown_ ? kNeighbours * noiseBefore : 0.0);
        amplitudeSum += std::sqrt(std::max(clean, 0.0));
    }
    // The parts across the reference phases are noise only (half of it) while
    // the phase holds. When the channel fades, the phase turns within the
    // reference and signal leaks across; the two tones an element did not
    // carry then still hold noise only. Their share is known when all three
    // hold noise only, and it can only be higher with a signal, so the
    // smaller of the two estimates is the noise.
    const double noiseHere = 2.0 * across / kEnhancedTones;
    std::array<double, kEnhancedTones> energy{};
    for (int k = 0; k < kEnhancedTones; ++k) energy[k] = std::norm(std::complex<double>(centre.tone[k]));
    std::sort(energy.begin(), energy.end());
    const double weakHere = (energy[0] + energy[1]) / 2.0 / kWeakerShare;
    noise_ = noiseKnown_ ? kNoiseKeep * noise_ + (1.0 - kNoiseKeep) * noiseHere : noiseHere;
    weakNoise_ = noiseKnown_ ? kNoiseKeep * weakNoise_ + (1.0 - kNoiseKeep) * weakHere : weakHere;
    noiseKnown_ = true;
    const double noise = std::max(std::min(noise_, weakNoise_), kNoiseFloor);
    // The amplitude the phase reference implies is an average over its whole
    // reach; the energy of the nearest elements follows a ping's rise and
    // decay. The smaller of the two keeps the likelihoods from claiming more
    // certainty than the element has.
    // At the edge of a ping the two sides differ by far: the noise next to
    // a strong signal would borrow its amplitude and be read with a
    // certainty it does not have, so there the weaker side (each side
    // counting the element itself) gives the amplitude.
    std::array<double, 2 * kNearReach + 1> nearEnergies{};
    for (int i = 0; i <= 2 * kNearReach; ++i)
        for (int k = 0; k < kEnhancedTones; ++k)
            nearEnergies[i] += std::norm(std::complex<double>(ring_[(next_ + kLongReach - kNearReach + i) % kSpan].tone[k]));
    auto side = [&](int from) {
        double sum = 0.0;
        for (int i = from; i <= from + kNearReach; ++i) sum += nearEnergies[i];
        return sum / (kNearReach + 1) - kEnhancedTones * noise;
    };
    double nearEnergy = 0.0;
    for (double e : nearEnergies) nearEnergy += e;
    nearEnergy = nearEnergy / (2 * kNearReach + 1) - kEnhancedTones * noise;
    const double before = side(0);
    const double after = side(kNearReach);
    const double stronger = std::max(before, after);
    const double weaker = std::min(before, after);
    if (stronger > kPhaseFreeSnr * noise && weaker * kEdgeRatio < stronger) nearEnergy = weaker;
    const double nearAmplitude = std::sqrt(std::max(nearEnergy, 0.0));
    // A strong element is judged by its tone energies: the phase gains
    // nothing there, and a fading channel turns it (by half a turn through a
    // deep fade) faster than the reference follows.
    const bool strong = nearAmplitude * nearAmplitude > kPhaseFreeSnr * noise;
    // The nearest neighbours pointing against the reference: the phase has
    // turned over (a deep fade) within the reference's reach. Only an element
    // strong enough for its neighbours' phase to tell is judged so; weaker
    // ones keep the reference, which combining needs.
    const bool turned = nearAlong < 0.0 && nearAmplitude * nearAmplitude > kTurnSnr * noise;
    const double amplitude = strong ? nearAmplitude : std::min(amplitudeSum / kNeighbours, nearAmplitude);

    out.index = centre.index;
    for (int k = 0; k < kEnhancedTones; ++k) {
        if (coherent && !strong && !turned) {
            out.llr[k] = static_cast<float>(2.0 * amplitude * along[k] / noise);
        } else {
            // Without the phase: the log of I0 of the envelope's likelihood argument.
            const double x = 2.0 * amplitude * std::abs(std::complex<double>(centre.tone[k])) / noise;
            out.llr[k] = static_cast<float>(x < 3.75 ? std::log(std::cyl_bessel_i(0.0, x))
                                                     : x - 0.5 * std::log(2.0 * M_PI * x));
        }
    }
    out.snr = static_cast<float>(amplitude * amplitude / noise);
    return true;
}

}  // namespace quellmark
