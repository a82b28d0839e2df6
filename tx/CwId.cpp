/*
 * Renders "DE" and a callsign as Morse tones into a fixed sample array, then deals it out in
 * blocks. BuildCwIdWaveform must fill the waveform before StartCwId copies its block count, and
 * each FillCwIdBlock call then advances the shared state by one block. Characters without a code
 * are skipped, and text that would overrun the limit is cut at a whole character.
 */
#include "tx/CwId.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/CharCodeTable.h"
#include "core/Tables.h"

namespace quellmark {
namespace {

constexpr int kDotSamples = 536;
constexpr int kDashSamples = 1600;
constexpr int kElementGap = 536;
constexpr int kCharacterGap = 1600;
constexpr int kWordSpace = 3200;
constexpr int kSilentEdge = 100;
constexpr int kMaxTextSamples = 61 * kBlockSize;  // S must stay below this

void WriteToneElement(std::int16_t* out, int length, float duration, float frequency) {
    const float circle = 6.283185f;
    const float durationSamples = static_cast<float>(static_cast<double>(duration) * 8000.0);
    // Writes out[100] to out[length - 101], leaving 100 silent samples at each end; a dot of 536
    // samples thus sounds for 336.
    for (int j = kSilentEdge + 1; j <= length - kSilentEdge; ++j) {
        // The duration cancels apart from rounding, leaving a phase of 2 pi x frequency x j /
        // 8000: a frequency of 800 repeats every 10 samples.
        const long double angle = static_cast<long double>(circle) * duration * frequency * j / durationSamples;
        const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
        out[j - 1] = static_cast<std::int16_t>(30000.0 * static_cast<double>(s));
    }
}

// Samples one character adds, or 0 for a character that adds nothing.
int CharacterSamples(char c) {
    if (c == ' ') return kWordSpace;
    const auto code = LookupByCharacter(static_cast<std::uint8_t>(c));
    if (!code) return 0;
    // Must match what BuildCwIdWaveform adds to i. A single dot takes 1600 + 536 + 536 = 2672
    // samples, the element gap after it included.
    int total = kCharacterGap;
    for (int e = 0; e < code->count; ++e) {
        const bool dash = code->IsDash(e);
        total += (dash ? kDashSamples : kDotSamples) + kElementGap;
    }
    return total;
}

}  // namespace

void BuildCwIdWaveform(CwIdWaveform& waveform, std::string_view callsign, float frequency) {
    // Gaps and element edges are only stepped over later, so their silence comes from this fill.
    waveform.samples.fill(0);
    char text[64];
    // "DE " plus at most 60 characters and the terminator fill the 64 bytes exactly, so textLength
    // is never a truncated count.
    const int textLength = std::snprintf(text, sizeof text, "DE %.*s",
                                         static_cast<int>(std::min<std::size_t>(callsign.size(), 60)),
                                         callsign.data());
    int i = 0;
    for (int t = 0; t < textLength; ++t) {
        const char c = text[t];
        // Tested before anything is written, so i stays below 61 blocks and blockCount is at most
        // 61.
        if (i + CharacterSamples(c) >= kMaxTextSamples) break;
        if (c == ' ') {
            i += kWordSpace;
            continue;
        }
        const auto code = LookupByCharacter(static_cast<std::uint8_t>(c));
        if (!code) continue;
        for (int e = 0; e < code->count; ++e) {
            const bool dash = code->IsDash(e);
            const int length = dash ? kDashSamples : kDotSamples;
            WriteToneElement(&waveform.samples[i], length, dash ? 0.2f : 0.067f, frequency);
            i += length + kElementGap;
        }
        i += kCharacterGap;
    }
    waveform.sampleCount = i;
    waveform.blockCount = i / kBlockSize + 1;
}

void StartCwId(CwIdState& state, const CwIdWaveform& waveform) {
    state.lastBlock = waveform.blockCount;
    state.nextBlock = 0;
    state.active = true;
}

bool FillCwIdBlock(CwIdState& state, const CwIdWaveform& waveform, std::int16_t* buffer) {
    std::memcpy(buffer, &waveform.samples[static_cast<std::size_t>(kBlockSize) * state.nextBlock],
                kBlockSize * sizeof(std::int16_t));
    ++state.nextBlock;
    // Blocks 0 to lastBlock inclusive are sent, one more than blockCount: with a count of 3 the
    // fourth call returns true. That last block is all silence, and with the largest count
    // `samples` must hold 62 blocks.
    if (state.nextBlock > state.lastBlock) {
        state.active = false;
        return true;
    }
    return false;
}

}  // namespace quellmark
