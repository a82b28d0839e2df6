#include "rx/enhanced/EnhancedReceiver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quellmark {
namespace {

// A block counts as carrying the signal when its elements' estimated energy
// over noise averages above this (about -3 dB per element).
constexpr double kCarrierSnr = 0.5;
// The grid counts as found when its energy stands this far above the mean.
constexpr float kLockContrast = 0.05f;
// Offsets smaller than this are left alone: the phase references absorb them.
constexpr double kSmallestCorrectionHz = 0.3;

}  // namespace

EnhancedReceiver::EnhancedReceiver(const EnhancedTechniques& techniques) : techniques_(techniques) {
    tables_.Fill();
    if (!techniques_.retrack) timer_.FixOnceFound(kLockContrast);
    detector_.Configure(techniques_.coherent, techniques_.longReach);
    ResetMessageSlots();
}

void EnhancedReceiver::ResetMessageSlots() {
    slots_.Reset();
    search_.Reset();
    fallback_.Reset();
    cycle_.Forget();
}

void EnhancedReceiver::ClearSlotFlags() {
    slots_.ClearSlotFlags();
    cycle_.Forget();
}

MessageState EnhancedReceiver::Message() const {
    MessageState state;
    std::copy_n(slots_.Line().begin(), kMessageLength, state.line.begin());
    for (int s = 0; s < kMessageSlots; ++s) state.received[s] = slots_.Received(s);
    return state;
}

BlockReport EnhancedReceiver::ProcessSlot(const std::int16_t* slot, ReceiverViews& views) {
    events_.Clear();
    spectrum_.AnalyseSlot(slot, tables_);
    DrawWaterfallRow(spectrum_.row, views);
    if (techniques_.frequency) {
        if (const auto hz = frequencySearch_.Push(slot, correlator_.OffsetHz())) {
            correlator_.SetOffsetHz(*hz);
            frequency_.Restart();
        }
    }
    const std::int16_t* heard = techniques_.interference ? Suppressed(slot) : slot;
    const std::int64_t blockStart = correlator_.SamplesSeen();
    correlator_.Run(heard, kBlockSize, timer_.Buffer(), ElementTimer::kHistory);

    BlockReport report;
    double snrSum = 0.0;
    int decided = 0;
    timer_.Cut(blockStart, [&](const ElementSample& e) { TakeElement(e, report.characters, snrSum, decided); });
    ReadCombined();
    if (techniques_.fallback) {
        fallback_.ProcessSlot(heard);
        PlaceFallbackFrames();
    }
    report.carrier = decided > 0 && snrSum / decided > kCarrierSnr;
    // Crude characters only while the detector finds a signal: from noise
    // it reads about 3000 a minute, a third of them runs of elements that
    // spell no character (#). Frames and the message line are not gated.
    ShowLineEvents(events_, views, report.carrier);

    const bool locked = report.carrier && timer_.Contrast() > kLockContrast;
    if (locked && !locked_) {
        report.acquired = true;
        report.symbolPhase = (timer_.GridPosition() + 1) % kElementSamples / 2 + 1;
    }
    locked_ = locked;
    views.SetIndicator(Indicator::Carrier, report.carrier);
    views.SetIndicator(Indicator::Sync, locked);
    report.sums = ToneChannels::SumsOf(spectrum_.columnMagnitudes);
    tally_.Count(events_);
    report.text = tally_.Text();
    report.frames = tally_.Frames();
    report.combinedFrames = tally_.CombinedFrames();
    report.expectedFrames = tally_.ExpectedFrames();
    report.offsetHz = correlator_.OffsetHz();
    return report;
}

const std::int16_t* EnhancedReceiver::Suppressed(const std::int16_t* slot) {
    // The search has just taken the raw slot's spectrum, in which the
    // carriers are found.
    carriers_.Update(frequencySearch_, correlator_.OffsetHz());
    const bool cancelled = carriers_.Cancel(slot, cleaned_);
    const int blanked = clicks_.Blank(cancelled ? cleaned_.data() : slot, cleaned_);
    return cancelled || blanked > 0 ? cleaned_.data() : slot;
}

void EnhancedReceiver::PlaceFallbackFrames() {
    fallback_.Release([&](const ChosenFrame& frame) {
        for (int n = fallback_.Placements(frame, slots_); n > 0; --n) PlaceFrame(frame);
    });
    fallback_.PlaceKept(slots_, [&](const ChosenFrame& frame) { PlaceFrame(frame); });
}

BlockReport EnhancedReceiver::FinishInput(ReceiverViews& views) {
    BlockReport report;
    if (!techniques_.fallback) return report;
    events_.Clear();
    fallback_.ReleaseRest([&](const ChosenFrame& frame) {
        for (int n = fallback_.Placements(frame, slots_); n > 0; --n) PlaceFrame(frame);
    });
    ShowLineEvents(events_, views);
    tally_.Count(events_);
    report.frames = tally_.Frames();
    report.offsetHz = correlator_.OffsetHz();
    return report;
}

void EnhancedReceiver::TakeElement(const ElementSample& element, int& characters, double& snrSum, int& decided) {
    if (const auto offset = techniques_.frequency ? frequency_.Push(element) : std::nullopt) {
        if (std::fabs(*offset) >= kSmallestCorrectionHz) {
            const double wanted = correlator_.OffsetHz() + *offset;
            const double tolerance = frequencySearch_.ToleranceHz();
            correlator_.SetOffsetHz(std::clamp(wanted, -tolerance, tolerance));
            frequency_.Restart();
        }
    }
    ElementSoft soft;
    if (!detector_.Push(element, soft)) return;
    snrSum += soft.snr;
    ++decided;
    TakeSoft(soft, characters);
}

void EnhancedReceiver::TakeSoft(const ElementSoft& soft, int& characters) {
    newestElement_ = soft.index;
    if (techniques_.combining) combiner_.Push(soft);
    if (const auto read = assembler_.Push(soft.llr)) {
        events_.AddCharacter(read->character);
        ++characters;
    }
    // The frame (if any) that ends before the character just read.
    if (const auto chosen = search_.Push(soft.llr, techniques_.choice, techniques_.rivals,
                                           techniques_.repeats ? &slots_ : nullptr,
                                           techniques_.cycle ? &cycle_ : nullptr)) {
        // Taken where the known cycle has no such frame: the message changed.
        if (!cycle_.Fits(chosen->slot, chosen->start, chosen->end)) cycle_.Forget();
        cycle_.Confirm(*chosen);
        readEnds_[nextReadEnd_++ % readEnds_.size()] = chosen->end;
        PlaceFrame(*chosen);
        fallback_.EnhancedRead(chosen->slot, chosen->last);
    }
    TakeCopy(soft.llr);
}

void EnhancedReceiver::TakeCopy(const std::array<float, kEnhancedTones>& llr) {
    const auto copy = expected_.Push(llr, techniques_.repeats ? &slots_ : nullptr);
    if (!copy) return;
    // The copy comes well after the frame search would have read the same frame.
    for (std::int64_t end : readEnds_)
        if (std::llabs(end - copy->end) <= MessageCycle::kSlack) return;
    // Where the combined repetitions chain all the way round, a copy must be
    // one of their frames, confirmed or not: another station's text can
    // resemble an expected one frame by frame (the same grid a space further
    // on), hardly all the way round.
    if (techniques_.cycle && !cycle_.Agrees(*copy)) return;
    cycle_.Confirm(*copy);
    PlaceFrame(*copy);
}

void EnhancedReceiver::PlaceFrame(const ChosenFrame& frame) {
    if (techniques_.cycle && cycle_.Known() && frame.slot >= cycle_.Frames()) return;
    events_.AddPlaced(frame, false);
    slots_.AddFrame(frame, newestElement_, events_);
}

void EnhancedReceiver::ReadCombined() {
    if (!techniques_.combining) return;
    cycle_.Begin();
    const int period =
        combiner_.Read(kCombinedDoubt, techniques_.choice, [&](const ChosenFrame& frame) { cycle_.Offer(frame); });
    if (techniques_.cycle) cycle_.Settle(period);
    // One reading per slot, the surest, where the known cycle has that frame.
    std::array<ChosenFrame, kMessageSlots> readings{};
    std::array<bool, kMessageSlots> seen{};
    for (const ChosenFrame& frame : cycle_.Readings()) {
        if (techniques_.cycle && !cycle_.FitsCombined(frame)) continue;
        if (seen[frame.slot] && readings[frame.slot].doubt <= frame.doubt) continue;
        seen[frame.slot] = true;
        readings[frame.slot] = frame;
    }
    for (int s = 0; s < kMessageSlots; ++s) {
        if (!seen[s]) {
            slots_.DropCombined(s);
        } else if (slots_.SetCombined(readings[s], newestElement_, events_)) {
            events_.AddPlaced(readings[s], true);
        }
    }
    if (techniques_.cycle && cycle_.Known()) slots_.ClearPast(cycle_.Frames(), events_);
}

}  // namespace quellmark
