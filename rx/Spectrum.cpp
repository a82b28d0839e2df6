/*
 * Turns each capture slot into a spectrum, column magnitudes and a row of waterfall colours. The
 * analysis buffer persists between calls, so slots must arrive in order: each transform covers the
 * newer half of the previous buffer followed by the new samples.
 */
#include "rx/Spectrum.h"

#include <cmath>
#include <cstring>

namespace quellmark {
namespace {

double BinMagnitude(const float* bin) {
    return std::sqrt(static_cast<double>(bin[0]) * bin[0] + static_cast<double>(bin[1]) * bin[1]);
}

}  // namespace

float WaterfallSensitivityFor(int position, float current) {
    switch (position) {
        case 1: return 0.5f;
        case 2: return 1.0f;
        case 3: return 10.0f;
        case 4: return 20.0f;
        case 5: return 40.0f;
        default: return current;
    }
}

void SpectrumAnalyser::AnalyseSlot(const std::int16_t* slot, const ReceiverTables& tables) {
    row.overload = false;

    std::memmove(analysisBuffer.data(), analysisBuffer.data() + kHalfBlock, kHalfBlock * sizeof(std::int16_t));
    for (int k = 0; k < kHalfBlock; ++k) analysisBuffer[kHalfBlock + k] = slot[2 * k];

    for (int n = 0; n < kBlockSize; ++n) {
        const std::int16_t s = analysisBuffer[n];
        // The test covers the whole buffer, so a loud sample in its newer half marks this row and
        // the next.
        if (s > kOverloadLimit || s < -kOverloadLimit) row.overload = true;
        blockSpectrum[2 * n] = static_cast<float>(s * static_cast<double>(tables.taperWindow[n]));
        blockSpectrum[2 * n + 1] = 0.0f;
    }
    tables.analyse.Run(blockSpectrum.data());

    for (int c = 0; c < kColumns; ++c) {
        // Each column adds two adjacent bins: column 5 reads floats 20 to 23, which are bins 10
        // and 11.
        const float upper = static_cast<float>(BinMagnitude(&blockSpectrum[4 * c + 2]));
        columnMagnitudes[c] = static_cast<float>(BinMagnitude(&blockSpectrum[4 * c]) + upper);
        // An overloaded row keeps its old colours, which DrawWaterfallRow then ignores; the
        // magnitudes are still needed by the carrier test.
        if (!row.overload) {
            const double level = static_cast<double>(columnMagnitudes[c]) * waterfallSensitivity;
            row.columns[c] = IntensityColour(tables.greyPalette, level);
        }
    }
}

}  // namespace quellmark
