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
    Transmitter() { BuildToneTables(); }

    // The element tones' tables; built here and again at the station's start.
    void BuildToneTables() { quellmark::BuildToneTables(toneTables_); }

    BuildResult BuildFrames(std::string_view textCopy) { return quellmark::BuildFrames(frameStream_, textCopy); }
    void ResetRing() {
        ring_.readCounter = 0;
        ring_.writeCounter = 0;
    }
    void BuildCwId(std::string_view callsign, float frequency = kCwIdToneHz) {
        BuildCwIdWaveform(cwIdWaveform_, callsign, frequency);
    }
    void StartCwId() { quellmark::StartCwId(cwId_, cwIdWaveform_); }

    // Top-up, then the block itself. Returns true when this block ended an
    // identification.
    bool FillPlaybackBlock(std::int16_t* buffer) {
        TopUpRing(toneTables_, ring_, frameStream_);
        if (cwId_.active) return FillCwIdBlock(cwId_, cwIdWaveform_, buffer);
        CopyRingBlock(ring_, buffer);
        return false;
    }

    // What the transmitter holds, read-only (tests and tools look at it).
    const ToneTables& Tones() const { return toneTables_; }
    const TxSampleRing& Ring() const { return ring_; }
    const FrameStream& Frames() const { return frameStream_; }
    const CwIdWaveform& CwIdSamples() const { return cwIdWaveform_; }
    const CwIdState& CwIdProgress() const { return cwId_; }

private:
    ToneTables toneTables_;
    TxSampleRing ring_;
    FrameStream frameStream_;
    CwIdWaveform cwIdWaveform_;
    CwIdState cwId_;
};

}  // namespace quellmark
