#pragma once
#include <array>
#include <cstdint>

#include "rx/BlockReceiver.h"
#include "rx/Receiver.h"
#include "rx/ReceiverTables.h"
#include "rx/ReceiverViews.h"
#include "rx/Spectrum.h"
#include "rx/enhanced/BlockTally.h"
#include "rx/enhanced/CarrierNotch.h"
#include "rx/enhanced/CharacterAssembler.h"
#include "rx/enhanced/ClickBlanker.h"
#include "rx/enhanced/CoherentDetector.h"
#include "rx/enhanced/CycleCombiner.h"
#include "rx/enhanced/ElementTimer.h"
#include "rx/enhanced/ExpectedFrames.h"
#include "rx/enhanced/EnhancedTechniques.h"
#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/FrameSearch.h"
#include "rx/enhanced/FrequencyEstimator.h"
#include "rx/enhanced/FrequencySearch.h"
#include "rx/enhanced/LineEvents.h"
#include "rx/enhanced/MessageCycle.h"
#include "rx/enhanced/StandardFallback.h"
#include "rx/enhanced/ToneCorrelator.h"
#include "rx/enhanced/VotedSlots.h"

namespace quellmark {

// A second receiver for the same on-air signal, for weak and fading signals.
// It takes the same capture slots and writes to the same views as the
// standard receiver (the waterfall comes from the same spectrum stage), but
// decides elements with matched filters on a grid re-found in every block,
// detects them coherently, lets the check character choose among likely
// readings, and combines the repetitions of the message over the last 30 s.
// Its stages draw nothing: what they find in a block collects in the block's
// events, which are then shown to the views in their order (between the
// waterfall row and the indicators) and counted for the block's report.
// All state is fixed in size; nothing is allocated per block.
class EnhancedReceiver final : public BlockReceiver {
public:
    // Largest doubt (expected misread elements) of a frame read from the
    // combined cycle.
    static constexpr float kCombinedDoubt = 0.3f;

    explicit EnhancedReceiver(const EnhancedTechniques& techniques = {});

    BlockReport ProcessSlot(const std::int16_t* slot, ReceiverViews& views) override;
    // At the end of a recording, after its last slot: places the standard
    // frames the fallback still holds for a reading of this receiver that
    // cannot come any more, and reports them. The station's live input runs
    // on (and a transmission clears the line anyway), so only a recording's
    // decode calls it.
    BlockReport FinishInput(ReceiverViews& views) override;

    void SetWaterfallSensitivity(int trackBar1Position) override {
        spectrum_.waterfallSensitivity = WaterfallSensitivityFor(trackBar1Position, spectrum_.waterfallSensitivity);
    }
    // Only the standard chain that runs beside this receiver uses the factor.
    void SetBackgroundFactor(int trackBar2Position) override { fallback_.SetBackgroundFactor(trackBar2Position); }
    // 50 to 400 Hz (clamped); the default is FrequencySearch::kDefaultToleranceHz.
    void SetFrequencyTolerance(int hz) override { frequencySearch_.SetTolerance(hz); }
    int FrequencyTolerance() const { return frequencySearch_.ToleranceHz(); }
    const StandardFallback& Fallback() const { return fallback_; }

    // The message line's operations, on the voted slots.
    void ResetMessageSlots() override;
    void ClearSlotFlags() override;
    MessageState Message() const override;
    void AdoptMessage(const MessageState& state) override { slots_.Adopt(state.line.data(), state.received.data()); }
    const VotedSlots& Slots() const { return slots_; }

    // The texts the other station may send next (its messages of the
    // contact); frames of them are copied from elements too weak to read on
    // their own. Empty: none.
    void SetExpectedTexts(std::span<const std::string_view> texts) override { expected_.SetTexts(texts); }

    double FrequencyOffsetHz() const { return correlator_.OffsetHz(); }
    const CarrierNotch& Carriers() const { return carriers_; }
    int Period() const { return combiner_.Period(); }
    const MessageCycle& Cycle() const { return cycle_; }

private:
    void TakeElement(const ElementSample& element, int& characters, double& snrSum, int& decided);
    void TakeSoft(const ElementSoft& soft, int& characters);
    void ReadCombined();
    // Puts a frame (read here or handed over by the fallback) on the line and
    // in the block's events.
    void PlaceFrame(const ChosenFrame& frame);
    void PlaceFallbackFrames();
    // The slot with carriers and clicks taken out (the slot itself when it
    // holds neither).
    const std::int16_t* Suppressed(const std::int16_t* slot);
    void TakeCopy(const std::array<float, kEnhancedTones>& llr);

    EnhancedTechniques techniques_;
    ReceiverTables tables_;
    SpectrumAnalyser spectrum_;
    FrequencySearch frequencySearch_;
    CarrierNotch carriers_;
    ClickBlanker clicks_;
    std::array<std::int16_t, kBlockSize> cleaned_{};
    ToneCorrelator correlator_;
    ElementTimer timer_;
    FrequencyEstimator frequency_;
    CoherentDetector detector_;
    CharacterAssembler assembler_;
    FrameSearch search_;
    CycleCombiner combiner_;
    VotedSlots slots_;
    MessageCycle cycle_;
    ExpectedFrames expected_;
    // Where the last frames read on their own ended: a frame read there is not copied as well.
    std::array<std::int64_t, 4> readEnds_{-1, -1, -1, -1};
    std::size_t nextReadEnd_ = 0;
    StandardFallback fallback_;
    LineEvents events_;
    BlockTally tally_;
    std::int64_t newestElement_ = 0;
    bool locked_ = false;
};

// A block's worst case fits the event list: per element a character and a
// frame (placed, a duplicate, a new line); per slot a combined reading
// (placed, a new line); the fallback's frames, each handed over up to
// kMostPlacements times, and one kept frame per slot (each placed, a
// duplicate, a new line); and the line once more when the slots past the
// message's last frame are cleared.
inline constexpr int kMostFallbackPlacements =
    StandardFallback::kMostReleased * StandardFallback::kMostPlacements + kMessageSlots;
inline constexpr int kMostLineEventsPerBlock =
    ElementTimer::kMostElements * 4 + kMessageSlots * 2 + kMostFallbackPlacements * 3 + 1;
static_assert(kMostLineEventsPerBlock <= LineEvents::kCapacity);
inline constexpr int kMostPlacedPerBlock = ElementTimer::kMostElements + kMessageSlots + kMostFallbackPlacements;
static_assert(kMostPlacedPerBlock <= BlockTally::kMostFrames);

}  // namespace quellmark
