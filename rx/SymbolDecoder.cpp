/*
 * Decides each symbol by its strongest tone and gathers dashes and dots into a pattern that a
 * separator closes and turns into a character. The histories and the pattern carry over between
 * blocks, so a character may straddle two of them, while the steps and blockText cover one block.
 * Characters go to the validator as they are produced; ShowSymbolSteps later replays the stored
 * steps in the same order.
 */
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

void SymbolDecoder::Produce(FrameValidator& validator, SymbolStep& step) {
    // The character stays zero until one has been decoded; a zero adds nothing to the text but
    // still moves the frame window on one place.
    const std::string_view text(decodedChar.data(), decodedChar[0] == '\0' ? 0 : 1);
    step.produced = true;
    step.character = decodedChar[0];
    if (!text.empty() && blockTextLength < kSymbolsPerBlock) blockText[blockTextLength++] = text[0];
    step.frame = validator.PushFrameCharacter(static_cast<std::uint8_t>(decodedChar[0]));
}

void ShowSymbolSteps(const SymbolDecoder& decoder, ReceiverViews& views) {
    constexpr int kBottomRow = kSymbolStripHeight - 1;
    for (int m = 0; m < decoder.stepCount; ++m) {
        const SymbolStep& step = decoder.steps[m];
        views.ScrollStrip(Strip::Symbols);
        for (int b = 0; b < kSymbolBins; ++b) {
            views.SetPixel(Strip::Symbols, 2 * b + 1, kBottomRow, step.bins[b]);
            views.SetPixel(Strip::Symbols, 2 * b, kBottomRow, step.bins[b]);
        }
        if (!step.produced) continue;
        views.InsertText(TextView::CrudeText, std::string_view(&step.character, step.character == '\0' ? 0 : 1));
        ShowFrameEvent(step.frame, views);
    }
}

int SymbolDecoder::DecodeSymbols(const std::array<float, kSymbolSampleCount>& symbolSamples, int symbolPhase,
                                 const ReceiverTables& tables, FrameValidator& validator) {
    int produced = 0;
    for (int m = 0; m < kSymbolsPerBlock; ++m) {
        SymbolStep& step = steps[m];
        // Steps are reused from block to block, so earlier results are cleared here; the event's
        // old text may stay, since kind None means it is not read.
        step.produced = false;
        step.frame.kind = FrameEvent::Kind::None;
        stepCount = m + 1;
        // At phase 16 the last symbol reads samples 1024 to 1039, exactly the end of the array, so
        // a larger phase would overrun it.
        const float* samples = &symbolSamples[symbolPhase + 16 * m];
        for (int e = 0; e < 16; ++e) {
            work[2 * e] = samples[e] * tables.symbolWindow[e];
            work[2 * e + 1] = 0.0f;
        }
        tables.analyseSymbol.Run(work.data());

        for (int b = 0; b < kSymbolBins; ++b) {
            const double re = work[2 * b];
            const double im = work[2 * b + 1];
            symbolBins[b] = static_cast<float>(std::sqrt(re * re + im * im));
            step.bins[b] = IntensityColour(tables.greyPalette, symbolBins[b] * 0.15);
        }

        const float d = symbolBins[2];
        const float s = symbolBins[4];
        const float t = symbolBins[6];
        // After the shifts bit 0 stands for this symbol and bit 1 for the one before. The
        // comparisons are strict, so a tie for strongest sets no bit.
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

        // A character opens only where an element follows a separator. Separator, dash, dot,
        // separator gives count 2 and pattern 2 (binary 10); the count tells apart patterns that
        // differ only in leading dots.
        if (separatorBefore && elementNow) {
            inCharacter = true;
            elementCount = 1;
            elementPattern = dashNow ? 1u : 0u;
        } else if (separatorNow && inCharacter) {
            // A failed lookup leaves decodedChar unchanged, and that value is what Produce passes
            // on.
            if (const auto c = LookupByElements(elementCount, elementPattern)) decodedChar[0] = *c;
            inCharacter = false;
            elementCount = 0;
            elementPattern = 0;
            Produce(validator, step);
            ++produced;
        } else if (separatorNow) {
            // A separator with no character open, such as the second of two in a row, stands for a
            // space.
            decodedChar[0] = ' ';
            Produce(validator, step);
            ++produced;
        } else if (inCharacter) {
            // A symbol without a clear winner also lands here and adds a 0 bit, as a dot does.
            ++elementCount;
            elementPattern = 2 * elementPattern + (dashNow ? 1u : 0u);
        }
    }
    return produced;
}

}  // namespace quellmark
