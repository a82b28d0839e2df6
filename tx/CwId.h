#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace quellmark {

inline constexpr int kCwIdCapacity = 128000;
inline constexpr float kCwIdToneHz = 1000.0f;

// On/off-keyed Morse of "DE " and the callsign, computed for a notional
// 8000 samples/s and played at the device rate.
struct CwIdWaveform {
    std::array<std::int16_t, kCwIdCapacity> samples{};
    int blockCount = 0;   // CwIdBlockCount: whole blocks of the text, plus one
    int sampleCount = 0;  // S: samples the text produced
};

// Builds the waveform for "DE " + callsign. Characters that are neither a
// space nor in the character table are skipped, and a text that would not
// leave room for its final silent block is cut at the last character that
// fits, so the played span always lies inside the buffer.
void BuildCwIdWaveform(CwIdWaveform& waveform, std::string_view callsign, float frequency);

// Progress of an identification inside transmit mode.
struct CwIdState {
    bool active = false;   // CwIdActive
    int nextBlock = 0;     // CwIdNextBlock
    int lastBlock = 0;     // CwIdLastBlock
};

void StartCwId(CwIdState& state, const CwIdWaveform& waveform);

// Copies the next identification block into a playback buffer; returns true
// when that was the last block and the identification has ended.
bool FillCwIdBlock(CwIdState& state, const CwIdWaveform& waveform, std::int16_t* buffer);

}  // namespace quellmark
