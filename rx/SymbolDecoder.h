#pragma once
#include <array>
#include <cstdint>

#include "rx/FrameValidator.h"
#include "rx/ReceiverTables.h"
#include "rx/ReceiverViews.h"
#include "rx/ToneChannels.h"

namespace quellmark {

inline constexpr int kSymbolsPerBlock = 64;
inline constexpr int kSymbolBins = 8;

// One decoded symbol as the views show it: its bins' grey levels and, when
// the symbol ended a character (or a space), that character and what it did
// to the message line.
struct SymbolStep {
    std::array<Colour, kSymbolBins> bins{};
    bool produced = false;
    char character = '\0';  // '\0' shows as nothing
    FrameEvent frame;
};

// Decides each 16-sample symbol of an in-sync block by its 16-point spectrum
// and assembles dash/dot/separator decisions into characters.
struct SymbolDecoder {
    std::array<float, 32> work{};
    std::array<float, kSymbolBins> symbolBins{};
    std::uint32_t dashHistory = 0;
    std::uint32_t separatorHistory = 0;
    std::uint32_t dotHistory = 0;
    bool inCharacter = false;
    std::uint32_t elementCount = 0;
    std::uint32_t elementPattern = 0;
    std::array<char, 2> decodedChar{};  // DecodedChar: the character produced last
    // The characters produced in the current block (at most one per symbol),
    // for the block's report; emptied at the start of each block.
    std::array<char, kSymbolsPerBlock> blockText{};
    int blockTextLength = 0;
    // The block's symbols in order, for the receiver to show; empty for a
    // block that was not decoded.
    std::array<SymbolStep, kSymbolsPerBlock> steps{};
    int stepCount = 0;

    // Empties the block's characters and symbols at the start of each block.
    void StartBlock() {
        blockTextLength = 0;
        stepCount = 0;
    }

    // Reset at sync acquisition; DecodedChar and ElementCount keep their values.
    void ResetAtAcquisition();

    // Decodes the 64 symbols of the block into `steps`; every character
    // produced goes on to the frame validator. Returns how many characters
    // were produced.
    int DecodeSymbols(const std::array<float, kSymbolSampleCount>& symbolSamples, int symbolPhase,
                      const ReceiverTables& tables, FrameValidator& validator);

private:
    void Produce(FrameValidator& validator, SymbolStep& step);
};

// Shows the decoded symbols in order: per symbol the strip scrolls and its
// bottom row takes the bins, then a produced character goes to the crude
// text and its frame event to the validated line or the duplicates.
void ShowSymbolSteps(const SymbolDecoder& decoder, ReceiverViews& views);

}  // namespace quellmark
