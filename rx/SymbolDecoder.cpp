#include "rx/SymbolDecoder.h"

#include <cmath>
#include <string_view>

#include "core/CharCodeTable.h"

namespace quellmark {

void SymbolDecoder::ResetAtAcquisition() {
    dashHistory = 0;
    separatorHistory = 0;
    dotHistory = 0;
    inCharacter = false;
    elementPattern = 0;
}

void SymbolDecoder::Produce(FrameValidator& validator, ReceiverViews& views) {
    const std::string_view text(decodedChar.data(), decodedChar[0] == '\0' ? 0 : 1);
    views.InsertText(TextView::CrudeText, text);
    if (!text.empty() && blockTextLength < kSymbolsPerBlock) blockText[blockTextLength++] = text[0];
    validator.PushFrameCharacter(static_cast<std::uint8_t>(decodedChar[0]), views);
}

int SymbolDecoder::DecodeSymbols(const std::array<float, kSymbolSampleCount>& symbolSamples, int symbolPhase,
                                 const ReceiverTables& tables, FrameValidator& validator, ReceiverViews& views) {
    constexpr int kBottomRow = kSymbolStripHeight - 1;
    int produced = 0;
    for (int m = 0; m < kSymbolsPerBlock; ++m) {
        const float* samples = &symbolSamples[symbolPhase + 16 * m];
        for (int e = 0; e < 16; ++e) {
            work[2 * e] = samples[e] * tables.symbolWindow[e];
            work[2 * e + 1] = 0.0f;
        }
        tables.analyseSymbol.Run(work.data());

        views.ScrollStrip(Strip::Symbols);
        for (int b = 0; b < 8; ++b) {
            const double re = work[2 * b];
            const double im = work[2 * b + 1];
            symbolBins[b] = static_cast<float>(std::sqrt(re * re + im * im));
            const Colour colour = IntensityColour(tables.greyPalette, symbolBins[b] * 0.15);
            views.SetPixel(Strip::Symbols, 2 * b + 1, kBottomRow, colour);
            views.SetPixel(Strip::Symbols, 2 * b, kBottomRow, colour);
        }

        const float d = symbolBins[2];
        const float s = symbolBins[4];
        const float t = symbolBins[6];
        dashHistory <<= 1;
        separatorHistory <<= 1;
        dotHistory <<= 1;
        if (t > s && t > d) dotHistory |= 1u;
        if (s > t && s > d) separatorHistory |= 1u;
        if (d > s && d > t) dashHistory |= 1u;

        const bool separatorNow = separatorHistory & 1u;
        const bool dashNow = dashHistory & 1u;
        const bool elementNow = dashNow || (dotHistory & 1u);
        const bool separatorBefore = separatorHistory & 2u;

        if (separatorBefore && elementNow) {
            inCharacter = true;
            elementCount = 1;
            elementPattern = dashNow ? 1u : 0u;
        } else if (separatorNow && inCharacter) {
            if (const auto c = LookupByElements(elementCount, elementPattern)) decodedChar[0] = *c;
            inCharacter = false;
            elementCount = 0;
            elementPattern = 0;
            Produce(validator, views);
            ++produced;
        } else if (separatorNow) {
            decodedChar[0] = ' ';
            Produce(validator, views);
            ++produced;
        } else if (inCharacter) {
            ++elementCount;
            elementPattern = 2 * elementPattern + (dashNow ? 1u : 0u);
        }
    }
    return produced;
}

}  // namespace quellmark
