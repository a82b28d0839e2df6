#pragma once
#include <cstdint>

#include "rx/BlockReceiver.h"
#include "rx/FrameValidator.h"
#include "rx/ReceiverTables.h"
#include "rx/ReceiverViews.h"
#include "rx/Spectrum.h"
#include "rx/SymbolDecoder.h"
#include "rx/ToneChannels.h"

namespace quellmark {

// The whole receive chain over one capture slot at a time.
class Receiver final : public BlockReceiver {
public:
    Receiver() { tables_.Fill(); }

    BlockReport ProcessSlot(const std::int16_t* slot, ReceiverViews& views) override;

    void SetWaterfallSensitivity(int trackBar1Position) override {
        spectrum_.waterfallSensitivity = WaterfallSensitivityFor(trackBar1Position, spectrum_.waterfallSensitivity);
    }
    void SetBackgroundFactor(int trackBar2Position) override {
        channels_.backgroundFactor = BackgroundFactorFor(trackBar2Position);
    }

    void ResetMessageSlots() override { validator_.ResetMessageSlots(); }
    void ClearSlotFlags() override { validator_.ClearSlotFlags(); }
    MessageState Message() const override;
    void AdoptMessage(const MessageState& state) override {
        validator_.AdoptMessage(state.line.data(), state.received.data());
    }

    // The steps of the station's start-up and of its return to receive mode
    // that only this receiver has.
    void FillTables() { tables_.Fill(); }
    void LoseSync() { channels_.inSync = false; }
    // Terminates the decoded character after its first place.
    void EndDecodedChar() { decoder_.decodedChar[1] = '\0'; }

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
