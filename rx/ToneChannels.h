#pragma once
#include <array>
#include <cstdint>

#include "core/Tables.h"
#include "rx/ReceiverTables.h"
#include "rx/Spectrum.h"

namespace quellmark {

inline constexpr int kSymbolSampleCount = 1040;

inline constexpr int kStartupBackground = 7;  // TrackBar2 position at start-up

// BackgroundFactor for a TrackBar2 position (0..15 gives 0.0 to 1.5).
float BackgroundFactorFor(int position);

// SymbolPhase (1..16) for an envelope peak at p: element boundaries sit
// 8 samples before the peak and every 16 samples from there.
constexpr int SymbolPhaseForPeak(int p) { return ((p - 9) % 16) + 1; }

// The carrier test's sums over the column magnitudes: the three tones and
// the background between them (before the slider's factor).
struct CarrierSums {
    float dash = 0.0f;
    float separator = 0.0f;
    float dot = 0.0f;
    float background = 0.0f;
};

// The stage's decision for a block, which also says what the carrier and
// sync indicators show.
enum class ChannelOutcome {
    NoCarrier,      // both indicators hidden, sync dropped; nothing more this block
    CarrierNoSync,  // carrier present, no element timing found yet
    Acquired,       // sync found in this block (sync shown): decoder state must be reset, then decode
    Synchronised,   // carrier present and already in sync: decode
};

// Second stage of the receive tick: tone bands resynthesised from the block
// spectrum, the carrier test over the column magnitudes, the symbol samples
// of the block and, until synchronised, the element-timing scan.
struct ToneChannels {
    std::array<float, 2 * kBlockSize> separatorBand{};
    std::array<float, 2 * kBlockSize> toneBand{};
    std::array<float, kSymbolSampleCount> symbolSamples{};
    std::array<float, kSymbolSampleCount> syncEnvelope{};
    float syncThreshold = 0.0f;
    int symbolPhase = 1;
    bool carrierDetected = false;
    bool inSync = false;
    float backgroundFactor = 0.7f;
    CarrierSums carrierSums;  // of the last block tested

    ChannelOutcome Process(const std::array<float, 2 * kBlockSize>& blockSpectrum,
                           const std::array<float, kColumns>& columnMagnitudes, const ReceiverTables& tables);

    // True when the three tone sums all stand strictly above the scaled background.
    bool CarrierPresent(const std::array<float, kColumns>& columnMagnitudes) const;
    static CarrierSums SumsOf(const std::array<float, kColumns>& columnMagnitudes);

private:
    bool ScanForSync();
};

}  // namespace quellmark
