/*
 * Makes the transmit audio: TopUpRing draws characters from the frame stream and queues their
 * precomputed tones in a ring until a block is waiting, and CopyRingBlock takes that block out.
 * BuildToneTables must have run first.
 */
#include "tx/ToneSynth.h"

#include <cmath>
#include <cstring>

#include "core/CharCodeTable.h"
#include "core/Fft.h"
#include "core/Tables.h"

namespace quellmark {
namespace {

// Starts each table at the crest of the sine. The constant falls a hair short of a quarter circle,
// so sample 0 truncates to 31999.
constexpr double kQuarterCircle = 1.5707963;

std::int16_t ToneSample(int i, double frequency) {
    return static_cast<std::int16_t>(
        std::trunc(32000.0 * std::sin(i * kFullCircle * frequency / kDeviceSampleRate + kQuarterCircle)));
}

// The counter runs on freely and is masked at each access, so the ring's size must be a power of
// two.
void AppendElement(TxSampleRing& ring, const std::array<std::int16_t, kToneTableLength>& table) {
    for (int i = 0; i < kElementSamples; ++i) {
        ring.samples[ring.writeCounter & kTxRingMask] = table[i];
        ++ring.writeCounter;
    }
}

}  // namespace

// The tones make 1, 2 and 3 cycles in 16 samples.
void BuildToneTables(ToneTables& tables) {
    for (int i = 0; i < kToneTableLength; ++i) {
        tables.dash[i] = ToneSample(i, kDeviceSampleRate / 16.0);
        tables.separator[i] = ToneSample(i, kDeviceSampleRate / 8.0);
        tables.dot[i] = ToneSample(i, 3.0 * kDeviceSampleRate / 16.0);
    }
}

// A space is one separator; a character without a code adds nothing.
void SendCharacter(const ToneTables& tables, TxSampleRing& ring, std::uint8_t c) {
    if (c == ' ') {
        AppendElement(ring, tables.separator);
        return;
    }
    const auto code = LookupByCharacter(c);
    if (!code) return;
    for (int i = 0; i < code->count; ++i) {
        const bool dash = code->IsDash(i);
        AppendElement(ring, dash ? tables.dash : tables.dot);
    }
    AppendElement(ring, tables.separator);
}

void TopUpRing(const ToneTables& tables, TxSampleRing& ring, FrameStream& stream) {
    while (ring.Unread() < static_cast<std::uint32_t>(kBlockSize)) {
        const std::uint8_t c = stream.characters[stream.position];
        ++stream.position;
        SendCharacter(tables, ring, c);
        // The zero byte at index length is passed on too: with length 10, positions 0 to 10 are
        // taken before the wrap.
        if (stream.position > stream.length) stream.position = 0;
    }
}

// A single straight copy, so the block must not cross the ring's end. Nothing here checks that a
// block is waiting; TopUpRing sees to that.
void CopyRingBlock(TxSampleRing& ring, std::int16_t* buffer) {
    std::memcpy(buffer, &ring.samples[ring.readCounter & kTxRingMask], kBlockSize * sizeof(std::int16_t));
    ring.readCounter += kBlockSize;
}

}  // namespace quellmark
