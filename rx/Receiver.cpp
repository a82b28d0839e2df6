#include "rx/Receiver.h"

namespace quellmark {
namespace {

void ShowChannelOutcome(ChannelOutcome outcome, ReceiverViews& views) {
    if (outcome == ChannelOutcome::NoCarrier) {
        views.SetIndicator(Indicator::Carrier, false);
        views.SetIndicator(Indicator::Sync, false);
        return;
    }
    views.SetIndicator(Indicator::Carrier, true);
    if (outcome == ChannelOutcome::Acquired) views.SetIndicator(Indicator::Sync, true);
}

}  // namespace

BlockReport Receiver::ProcessSlot(const std::int16_t* slot, ReceiverViews& views) {
    BlockReport report;
    decoder.blockTextLength = 0;
    validator.blockFrameCount = 0;
    spectrum.AnalyseSlot(slot, tables);
    DrawWaterfallRow(spectrum.row, views);
    const ChannelOutcome outcome = channels.Process(spectrum.blockSpectrum, spectrum.columnMagnitudes, tables);
    ShowChannelOutcome(outcome, views);
    report.carrier = outcome != ChannelOutcome::NoCarrier;
    if (outcome == ChannelOutcome::Acquired) {
        report.acquired = true;
        report.symbolPhase = channels.symbolPhase;
        decoder.ResetAtAcquisition();
    }
    if (outcome == ChannelOutcome::Acquired || outcome == ChannelOutcome::Synchronised) {
        report.characters =
            decoder.DecodeSymbols(channels.symbolSamples, channels.symbolPhase, tables, validator, views);
    }
    report.sums = channels.carrierSums;
    report.text = std::string_view(decoder.blockText.data(), static_cast<std::size_t>(decoder.blockTextLength));
    report.frames = std::string_view(validator.blockFrames.data(),
                                     static_cast<std::size_t>(validator.blockFrameCount) * kFrameLength);
    return report;
}

BlockReport Receiver::ProcessBlock(CaptureRing& ring, ReceiverViews& views) {
    const BlockReport report = ProcessSlot(ring.ReadSlot().data(), views);
    ++ring.readCounter;
    return report;
}

}  // namespace quellmark
