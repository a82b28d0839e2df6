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
constexpr int kCarry = 16;             // symbol samples carried over from the block before
// Symbol sample k (from kCarry on) is band sample k + kBandOffset.
constexpr int kBandOffset = kFirstKeptSample - kCarry;

// The carrier test's column windows, kToneWindow columns each: the dash,
// separator and dot tones, and the two gaps between them that give the
// background.
constexpr int kToneWindow = 40;
constexpr int kDashColumn = 109;
constexpr int kSeparatorColumn = 237;
constexpr int kDotColumn = 365;
constexpr int kLowGapColumn = 170;
constexpr int kHighGapColumn = 301;

// The element-timing scan: the threshold is kSyncThresholdFactor times the
// separator band's mean level (its sum over kThresholdSamples), and the scan
// looks for an element boundary from kScanFirst to kScanLast, then for the
// envelope's peak within kPeakSearch samples of it.
constexpr double kThresholdSamples = 1041.0;
constexpr double kSyncThresholdFactor = 3.5;
constexpr int kScanFirst = 500;
constexpr int kScanLast = 999;
constexpr int kPeakSearch = 30;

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

CarrierSums ToneChannels::SumsOf(const std::array<float, kColumns>& columns) {
    CarrierSums sums;
    for (int i = 0; i < kToneWindow; ++i) {
        sums.dash += columns[kDashColumn + i];
        sums.separator += columns[kSeparatorColumn + i];
        sums.dot += columns[kDotColumn + i];
        sums.background += columns[kLowGapColumn + i];
        sums.background += columns[kHighGapColumn + i];
    }
    return sums;
}

bool ToneChannels::CarrierPresent(const std::array<float, kColumns>& columns) const {
    const CarrierSums sums = SumsOf(columns);
    const float background = sums.background * backgroundFactor;
    return sums.dash > background && sums.separator > background && sums.dot > background;
}

ChannelOutcome ToneChannels::Process(const std::array<float, 2 * kBlockSize>& blockSpectrum,
                                     const std::array<float, kColumns>& columnMagnitudes,
                                     const ReceiverTables& tables) {
    // The bands are read only in a carrier-present block, and the separator
    // band only while not yet synchronised, so each is formed only then.
    carrierSums = SumsOf(columnMagnitudes);
    const float background = carrierSums.background * backgroundFactor;
    carrierDetected = carrierSums.dash > background && carrierSums.separator > background && carrierSums.dot > background;
    if (!carrierDetected) {
        inSync = false;
        return ChannelOutcome::NoCarrier;
    }

    Resynthesise(toneBand, blockSpectrum, kToneFirstBin, kToneLastBin, tables);
    std::memmove(&symbolSamples[0], &symbolSamples[kSymbolSampleCount - kCarry], kCarry * sizeof(float));
    for (int k = kCarry; k < kSymbolSampleCount; ++k) symbolSamples[k] = toneBand[2 * (k + kBandOffset)];

    if (inSync) return ChannelOutcome::Synchronised;

    Resynthesise(separatorBand, blockSpectrum, kSeparatorFirstBin, kSeparatorLastBin, tables);
    return ScanForSync() ? ChannelOutcome::Acquired : ChannelOutcome::CarrierNoSync;
}

bool ToneChannels::ScanForSync() {
    std::array<float, kSymbolSampleCount> raw;
    float sum = 0.0f;
    for (int k = kCarry; k < kSymbolSampleCount; ++k) {
        raw[k] = std::fabs(separatorBand[2 * (k + kBandOffset)]);
        sum += raw[k];
    }
    for (int k = kCarry; k < kSymbolSampleCount - 1; ++k)
        syncEnvelope[k] = static_cast<float>((static_cast<double>(raw[k]) + raw[k + 1]) * 0.5);
    syncThreshold = static_cast<float>(sum * (1.0 / kThresholdSamples) * kSyncThresholdFactor);

    const float t = syncThreshold;
    const double halfT = t * 0.5;
    const auto& e = syncEnvelope;
    for (int k = kScanFirst; k <= kScanLast; ++k) {
        if (e[k] < t && e[k + kHalfElement] > halfT && e[k + 2 * kHalfElement] < halfT) {
            inSync = true;
            double maximum = 0.0;
            int peak = k;
            for (int q = k; q <= k + kPeakSearch; ++q) {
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
