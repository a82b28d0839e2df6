#pragma once
#include <array>
#include <cstdint>

#include "core/OnAir.h"
#include "tx/FrameStream.h"

namespace quellmark {

inline constexpr int kToneTableLength = 80;
static_assert(kToneTableLength >= kElementSamples, "an element is played from the start of a tone table");
inline constexpr std::uint32_t kTxRingSize = 1u << 19;
inline constexpr std::uint32_t kTxRingMask = kTxRingSize - 1;

// Cosines of amplitude 32000 (one short at the peaks, exact zeros at the
// crossings) for the three tones; an element uses entries 0..31.
struct ToneTables {
    std::array<std::int16_t, kToneTableLength> dash{};       // 689.0625 Hz
    std::array<std::int16_t, kToneTableLength> separator{};  // 1378.125 Hz
    std::array<std::int16_t, kToneTableLength> dot{};        // 2067.1875 Hz
};

void BuildToneTables(ToneTables& tables);

// Free-running counters index the ring through a mask, so neither is ever
// wrapped by hand and their unsigned difference is the unread amount.
struct TxSampleRing {
    std::array<std::int16_t, kTxRingSize> samples{};
    std::uint32_t writeCounter = 0;
    std::uint32_t readCounter = 0;

    std::uint32_t Unread() const { return writeCounter - readCounter; }
};

// Appends the element tones of one character: its dashes and dots and a
// closing separator; a space is one separator element; any other byte outside
// "," to "Z" adds nothing.
void SendCharacter(const ToneTables& tables, TxSampleRing& ring, std::uint8_t c);

// Reads the frame stream cyclically until at least one block is unread.
void TopUpRing(const ToneTables& tables, TxSampleRing& ring, FrameStream& stream);

// Copies the next block of the ring into a playback buffer.
void CopyRingBlock(TxSampleRing& ring, std::int16_t* buffer);

}  // namespace quellmark
