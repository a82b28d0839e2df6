#pragma once
#include <array>
#include <cstdint>

#include "rx/FrameValidator.h"
#include "rx/ReceiverTables.h"
#include "rx/ReceiverViews.h"
#include "rx/ToneChannels.h"

namespace quellmark {

inline constexpr int kSymbolsPerBlock = 64;

// Decides each 16-sample symbol of an in-sync block by its 16-point spectrum
// and assembles dash/dot/separator decisions into characters.
struct SymbolDecoder {
    std::array<float, 32> work{};
    std::array<float, 8> symbolBins{};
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

    // Empties the block's characters at the start of each block.
    void StartBlock() { blockTextLength = 0; }

    // Reset at sync acquisition; DecodedChar and ElementCount keep their values.
    void ResetAtAcquisition();

    // Decodes the 64 symbols of the block; every character produced goes to
    // the crude-data view and then to the frame validator. Returns how many
    // characters were produced.
    int DecodeSymbols(const std::array<float, kSymbolSampleCount>& symbolSamples, int symbolPhase,
                      const ReceiverTables& tables, FrameValidator& validator, ReceiverViews& views);

private:
    void Produce(FrameValidator& validator, ReceiverViews& views);
};

}  // namespace quellmark
