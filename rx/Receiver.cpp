/*
 * Runs one capture slot through spectrum, tone channels and symbol decoder, with validated frames
 * collected on the way, and gathers the results into a report. Each stage reads what the one
 * before left in its members, so the call order matters. Sync and phase persist between blocks.
 */
#include "rx/Receiver.h"

#include <algorithm>

namespace quellmark {
namespace {

void ShowChannelOutcome(ChannelOutcome outcome, ReceiverViews& views) {
    if (outcome == ChannelOutcome::NoCarrier) {
        views.SetIndicator(Indicator::Carrier, false);
        views.SetIndicator(Indicator::Sync, false);
        return;
    }
    views.SetIndicator(Indicator::Carrier, true);
    // A carrier without new sync leaves the sync indicator as it was.
    if (outcome == ChannelOutcome::Acquired) views.SetIndicator(Indicator::Sync, true);
}

}  // namespace

BlockReport Receiver::ProcessSlot(const std::int16_t* slot, ReceiverViews& views) {
    BlockReport report;
    // Emptied before the carrier test, so a block that is not decoded reports no text or frames.
    decoder_.StartBlock();
    validator_.StartBlock();
    spectrum_.AnalyseSlot(slot, tables_);
    DrawWaterfallRow(spectrum_.row, views);
    const ChannelOutcome outcome = channels_.Process(spectrum_.blockSpectrum, spectrum_.columnMagnitudes, tables_);
    ShowChannelOutcome(outcome, views);
    report.carrier = outcome != ChannelOutcome::NoCarrier;
    if (outcome == ChannelOutcome::Acquired) {
        report.acquired = true;
        report.symbolPhase = channels_.symbolPhase;
        // Must precede decoding, because the acquiring block is itself decoded below.
        decoder_.ResetAtAcquisition();
    }
    if (outcome == ChannelOutcome::Acquired || outcome == ChannelOutcome::Synchronised) {
        report.characters =
            decoder_.DecodeSymbols(channels_.symbolSamples, channels_.symbolPhase, tables_, validator_);
        ShowSymbolSteps(decoder_, views);
    }
    report.sums = channels_.carrierSums;
    report.text = std::string_view(decoder_.blockText.data(), static_cast<std::size_t>(decoder_.blockTextLength));
    // Two frames give a view of 20 characters.
    report.frames = std::string_view(validator_.blockFrames.data(),
                                     static_cast<std::size_t>(validator_.blockFrameCount) * kFrameLength);
    return report;
}

MessageState Receiver::Message() const {
    MessageState state;
    // Copies 80 of the 81 places, leaving out the last.
    std::copy_n(validator_.messageLine.begin(), kMessageLength, state.line.begin());
    state.received = validator_.slotReceived;
    return state;
}

}  // namespace quellmark
