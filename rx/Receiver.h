#pragma once
#include <cstdint>
#include <string_view>

#include "core/CaptureRing.h"
#include "rx/FrameValidator.h"
#include "rx/ReceiverTables.h"
#include "rx/ReceiverViews.h"
#include "rx/Spectrum.h"
#include "rx/SymbolDecoder.h"
#include "rx/ToneChannels.h"

namespace quellmark {

struct BlockReport {
    bool carrier = false;
    bool acquired = false;  // sync was found in this block
    int symbolPhase = 0;    // valid when acquired
    int characters = 0;     // characters decoded in this block
    CarrierSums sums;       // of the carrier test
    // The characters decoded and the frames validated (10 characters each)
    // in this block; they point into the receiver and hold until its next
    // block.
    std::string_view text;
    std::string_view frames;
};

// The whole receive chain over one capture slot at a time.
class Receiver {
public:
    Receiver() { tables_.Fill(); }

    // The receive tick has work once capture has reported a buffer and an
    // unread slot waits.
    static bool HasWork(const CaptureRing& ring, bool captureStarted) {
        return captureStarted && ring.Unread() >= 1;
    }

    // Processes the slot at the read counter, then advances the read counter.
    BlockReport ProcessBlock(CaptureRing& ring, ReceiverViews& views);

    // Processes one block of samples directly (used by ProcessBlock and by
    // tools that have no capture ring).
    BlockReport ProcessSlot(const std::int16_t* slot, ReceiverViews& views);

    void SetWaterfallSensitivity(int trackBar1Position) {
        spectrum_.waterfallSensitivity = WaterfallSensitivityFor(trackBar1Position, spectrum_.waterfallSensitivity);
    }
    void SetBackgroundFactor(int trackBar2Position) {
        channels_.backgroundFactor = BackgroundFactorFor(trackBar2Position);
    }

    // The steps of the station's start-up and of its return to receive mode.
    void FillTables() { tables_.Fill(); }
    void ResetMessageSlots() { validator_.ResetMessageSlots(); }
    void ClearSlotFlags() { validator_.ClearSlotFlags(); }
    void LoseSync() { channels_.inSync = false; }
    // Terminates the decoded character after its first place.
    void EndDecodedChar() { decoder_.decodedChar[1] = '\0'; }
    // Takes over another receiver's message line and filled slots.
    void AdoptMessage(const char* line, const bool* received) { validator_.AdoptMessage(line, received); }

    // The stages, read-only (tests, the bench and the station's hand-over
    // of the message line look at them).
    const SpectrumAnalyser& Analyser() const { return spectrum_; }
    const ToneChannels& Channels() const { return channels_; }
    const FrameValidator& Validator() const { return validator_; }

private:
    ReceiverTables tables_;
    SpectrumAnalyser spectrum_;
    ToneChannels channels_;
    SymbolDecoder decoder_;
    FrameValidator validator_;
};

}  // namespace quellmark
