#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/CaptureRing.h"
#include "rx/FrameValidator.h"
#include "rx/ReceiverViews.h"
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
    // The last this many of `frames` are not frames read on their own but
    // the enhanced receiver's readings of the combined repetitions.
    int combinedFrames = 0;
    // The this many of `frames` before the combined ones are copies of
    // expected messages (the other station's messages of a contact), found
    // by their likeness to those texts and not read on their own.
    int expectedFrames = 0;
    // How far off frequency (Hz) the receiver hears the signal, for a
    // receiver that estimates it (empty for the standard receiver).
    std::optional<double> offsetHz;
};

// What the message line shows and which of its slots are filled: what one
// receiver hands to another so that the views keep what they show.
struct MessageState {
    std::array<char, kMessageLength> line{};
    std::array<bool, kMessageSlots> received{};
};

// A receiver of the on-air signal: takes one capture slot at a time, writes
// what it decodes to the views and reports the block. The station and the
// tool hold every receiver through this interface; what one receiver needs
// beyond it (the standard receiver's start-up steps) its owner calls by name.
class BlockReceiver {
public:
    virtual ~BlockReceiver() = default;

    // Processes one block of samples (kBlockSize of them).
    virtual BlockReport ProcessSlot(const std::int16_t* slot, ReceiverViews& views) = 0;
    // Processes the slot at the read counter, then advances the read counter.
    BlockReport ProcessBlock(CaptureRing& ring, ReceiverViews& views) {
        const BlockReport report = ProcessSlot(ring.ReadSlot().data(), views);
        ++ring.readCounter;
        return report;
    }

    // The two sliders, by their positions.
    virtual void SetWaterfallSensitivity(int trackBar1Position) = 0;
    virtual void SetBackgroundFactor(int trackBar2Position) = 0;
    // How far off frequency (Hz either way) a signal is looked for; a
    // receiver that does not search frequency ignores it.
    virtual void SetFrequencyTolerance(int /*hz*/) {}
    // The texts the other station is expected to send next, for a receiver
    // that copies frames of expected messages (the standard one ignores them).
    virtual void SetExpectedTexts(std::span<const std::string_view> /*texts*/) {}

    // Line to spaces and every slot free (start-up, return to receive mode).
    virtual void ResetMessageSlots() = 0;
    // Slots free, line kept (the validated view's Clear).
    virtual void ClearSlotFlags() = 0;
    virtual MessageState Message() const = 0;
    // Takes over another receiver's line and filled slots.
    virtual void AdoptMessage(const MessageState& state) = 0;

    // After the last slot of a recording: anything the receiver still holds
    // for the line, with a report of the frames it placed there. The
    // station's live input never ends, so only a recording's decode calls it.
    virtual BlockReport FinishInput(ReceiverViews& /*views*/) { return {}; }

protected:
    BlockReceiver() = default;
    BlockReceiver(const BlockReceiver&) = default;
    BlockReceiver& operator=(const BlockReceiver&) = default;
};

}  // namespace quellmark
