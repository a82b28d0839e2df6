#pragma once
#include <array>
#include <cstdint>

#include "core/Tables.h"
#include "rx/ReceiverTables.h"
#include "rx/WaterfallRow.h"

namespace quellmark {

inline constexpr int kOverloadLimit = 32500;

inline constexpr int kStartupSensitivity = 3;  // TrackBar1 position at start-up

// WaterfallSensitivity for a TrackBar1 position; other positions keep `current`.
float WaterfallSensitivityFor(int position, float current);

// Front of the receive chain: decimation by two into a half-overlapping
// analysis buffer, taper, spectrum, column magnitudes and the block's
// waterfall row, for the receiver to draw.
struct SpectrumAnalyser {
    std::array<std::int16_t, kBlockSize> analysisBuffer{};
    std::array<float, 2 * kBlockSize> blockSpectrum{};
    std::array<float, kColumns> columnMagnitudes{};
    float waterfallSensitivity = 10.0f;
    WaterfallRow row;

    void AnalyseSlot(const std::int16_t* slot, const ReceiverTables& tables);
};

}  // namespace quellmark
