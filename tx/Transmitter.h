#pragma once
#include <cstdint>
#include <string_view>

#include "tx/CwId.h"
#include "tx/FrameStream.h"
#include "tx/ToneSynth.h"

namespace quellmark {

// The transmitter's buffers and the per-buffer feed: frames are built once per
// start, the sample ring is topped up from them for every playback buffer, and
// each buffer is filled from the ring or, during an identification, from the
// identification waveform.
class Transmitter {
public:
    Transmitter() { BuildToneTables(toneTables); }

    BuildResult BuildFrames(std::string_view textCopy) { return quellmark::BuildFrames(frameStream, textCopy); }
    void ResetRing() {
        ring.readCounter = 0;
        ring.writeCounter = 0;
    }
    void BuildCwId(std::string_view callsign, float frequency = kCwIdToneHz) {
        BuildCwIdWaveform(cwIdWaveform, callsign, frequency);
    }
    void StartCwId() { quellmark::StartCwId(cwId, cwIdWaveform); }

    // Top-up, then the block itself. Returns true when this block ended an
    // identification.
    bool FillPlaybackBlock(std::int16_t* buffer) {
        TopUpRing(toneTables, ring, frameStream);
        if (cwId.active) return FillCwIdBlock(cwId, cwIdWaveform, buffer);
        CopyRingBlock(ring, buffer);
        return false;
    }

    ToneTables toneTables;
    TxSampleRing ring;
    FrameStream frameStream;
    CwIdWaveform cwIdWaveform;
    CwIdState cwId;
};

}  // namespace quellmark
