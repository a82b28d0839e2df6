#include "rx/ToneChannels.h"

#include <cmath>
#include <cstring>

namespace quellmark {
namespace {

constexpr int kSeparatorFirstBin = 436;
constexpr int kSeparatorLastBin = 586;
constexpr int kToneFirstBin = 180;
constexpr int kToneLastBin = 842;
constexpr int kFirstKeptSample = 511;  // start of the taper's flat middle
constexpr int kCarry = 16;

// Keeps bins [first, last] of the spectrum and returns to the time domain.
// Only the real parts of the samples the receiver reads are computed (the
// bands feed nothing else), and all-zero butterflies are skipped.
void Resynthesise(std::array<float, 2 * kBlockSize>& band, const std::array<float, 2 * kBlockSize>& spectrum,
                  int first, int last, const ReceiverTables& tables) {
    band.fill(0.0f);
    std::memcpy(&band[2 * first], &spectrum[2 * first], 2 * (last - first + 1) * sizeof(float));
    tables.synthesise.RunBandLimited(band.data(), first, last, kFirstKeptSample);
}

}  // namespace

float BackgroundFactorFor(int position) { return static_cast<float>(position * 0.1); }

CarrierSums ToneChannels::SumsOf(const std::array<float, 511>& columns) {
    CarrierSums sums;
    for (int i = 0; i < 40; ++i) {
        sums.dash += columns[109 + i];
        sums.separator += columns[237 + i];
        sums.dot += columns[365 + i];
        sums.background += columns[170 + i];
        sums.background += columns[301 + i];
    }
    return sums;
}

bool ToneChannels::CarrierPresent(const std::array<float, 511>& columns) const {
    const CarrierSums sums = SumsOf(columns);
    const float background = sums.background * backgroundFactor;
    return sums.dash > background && sums.separator > background && sums.dot > background;
}

ChannelOutcome ToneChannels::Process(const std::array<float, 2 * kBlockSize>& blockSpectrum,
                                     const std::array<float, 511>& columnMagnitudes, const ReceiverTables& tables,
                                     ReceiverViews& views) {
    // The bands are read only in a carrier-present block, and the separator
    // band only while not yet synchronised, so each is formed only then.
    carrierSums = SumsOf(columnMagnitudes);
    const float background = carrierSums.background * backgroundFactor;
    carrierDetected = carrierSums.dash > background && carrierSums.separator > background && carrierSums.dot > background;
    if (!carrierDetected) {
        views.SetIndicator(Indicator::Panel3, false);
        inSync = false;
        views.SetIndicator(Indicator::Panel2, false);
        return ChannelOutcome::NoCarrier;
    }
    views.SetIndicator(Indicator::Panel3, true);

    Resynthesise(toneBand, blockSpectrum, kToneFirstBin, kToneLastBin, tables);
    std::memmove(&symbolSamples[0], &symbolSamples[1024], kCarry * sizeof(float));
    for (int k = kCarry; k < kSymbolSampleCount; ++k) symbolSamples[k] = toneBand[2 * (k + 495)];

    if (inSync) return ChannelOutcome::Synchronised;

    Resynthesise(separatorBand, blockSpectrum, kSeparatorFirstBin, kSeparatorLastBin, tables);
    if (!ScanForSync()) return ChannelOutcome::CarrierNoSync;
    views.SetIndicator(Indicator::Panel2, true);
    return ChannelOutcome::Acquired;
}

bool ToneChannels::ScanForSync() {
    std::array<float, kSymbolSampleCount> raw;
    float sum = 0.0f;
    for (int k = kCarry; k < kSymbolSampleCount; ++k) {
        raw[k] = std::fabs(separatorBand[2 * (k + 495)]);
        sum += raw[k];
    }
    for (int k = kCarry; k < kSymbolSampleCount - 1; ++k)
        syncEnvelope[k] = static_cast<float>((static_cast<double>(raw[k]) + raw[k + 1]) * 0.5);
    syncThreshold = static_cast<float>(sum * (1.0 / 1041.0) * 3.5);

    const float t = syncThreshold;
    const double halfT = t * 0.5;
    const auto& e = syncEnvelope;
    for (int k = 500; k <= 999; ++k) {
        if (e[k] < t && e[k + 16] > halfT && e[k + 32] < halfT) {
            inSync = true;
            double maximum = 0.0;
            int peak = k;
            for (int q = k; q <= k + 30; ++q) {
                if (e[q] > maximum) {
                    maximum = e[q];
                    peak = q;
                }
            }
            symbolPhase = SymbolPhaseForPeak(peak);
            return true;
        }
    }
    return false;
}

}  // namespace quellmark
