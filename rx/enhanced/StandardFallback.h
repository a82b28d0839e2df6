#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "rx/DiscardingViews.h"
#include "rx/Receiver.h"
#include "rx/ReceiverViews.h"
#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/VotedSlots.h"

namespace quellmark {

// Keeps the enhanced receiver from doing worse than the standard one where
// hard decisions win (strong signals through fast fades, whose phase and
// amplitude turn within a frame). The standard receive chain runs on the same
// slots, out of sight; a frame it validates that the enhanced receiver did
// not read itself (no frame of the same slot within a few blocks either
// side) is offered back. It is placed when it repeats the payload its slot
// already shows. A slot the enhanced receiver has not filled (a fast fade
// through two paths can keep its soft decisions from ever checking) takes a
// payload of the standard chain only when that chain validated the same
// payload for the slot twice within a combining span: its lone misreads
// almost never repeat, its right frames do each time the message comes round.
// A slot that shows another payload never takes one, nor does a slot past the
// message's last frame (the last frame the enhanced receiver read followed by
// the first): a misread the standard chain repeats there would stay for good,
// since no right frame ever comes to vote it away.
class StandardFallback {
public:
    // Blocks a standard frame waits for the enhanced receiver's reading of
    // the same frame, which comes about a block later (its phase reference
    // reaches 64 elements ahead).
    static constexpr int kHoldBlocks = 3;
    // How much earlier than the standard frame an enhanced one may count as
    // the same frame.
    static constexpr int kLeadBlocks = 2;
    // How far apart (30 s, one combining span) two standard frames of an
    // unfilled slot may lie to fill it.
    static constexpr int kAgreeBlocks = 30 * kDeviceSampleRate / kBlockSize;
    // Most frames one Release or ReleaseRest hands over, and most placements
    // of one frame.
    static constexpr int kMostReleased = 32;
    static constexpr int kMostPlacements = 2;

    // Runs the standard chain over the slot; its frames wait their turn.
    void ProcessSlot(const std::int16_t* slot);
    // The enhanced receiver read a frame of `slot` in the current block;
    // `last` when the message's first frame followed it.
    void EnhancedRead(int slot, bool last);
    // Hands over (to `take`) the standard frames that waited long enough and
    // that the enhanced receiver did not read, then ends the block.
    template <typename Take>
    void Release(Take&& take) {
        ReleaseHeld(kHoldBlocks, take);
        ++block_;
    }
    // When the input ends: hands over at once every frame still held that the
    // enhanced receiver did not read, since no reading of it can come any
    // more (the standard chain reads a frame about a block earlier, so the
    // last frames of a recording would otherwise be held for ever).
    template <typename Take>
    void ReleaseRest(Take&& take) {
        ReleaseHeld(0, take);
    }
    // How many times a handed-over frame is placed on `slots`: once when it
    // repeats the payload its slot shows; for an unfilled slot, twice (the
    // earlier frame and this one) when the standard chain handed over the
    // same payload for it within kAgreeBlocks, else not at all (it is kept
    // as the slot's earlier frame); never for a slot showing another payload.
    // Call it from Release's `take`.
    int Placements(const ChosenFrame& frame, const VotedSlots& slots);
    // Places (via `place`) a kept lone frame once the enhanced receiver has
    // filled its slot with the same payload (the standard chain often reads
    // a slot's first frame before the enhanced receiver has locked); drops it
    // when the slot shows another payload or the frame is too old.
    template <typename Place>
    void PlaceKept(const VotedSlots& slots, Place&& place) {
        for (int s = 0; s < kMessageSlots; ++s) {
            Lone& lone = lone_[static_cast<std::size_t>(s)];
            if (!lone.used || !slots.Received(s)) continue;
            lone.used = false;
            if (!slots.Shows(s, lone.payload) || block_ - lone.block > kAgreeBlocks) continue;
            ChosenFrame frame;
            frame.slot = s;
            frame.payload = lone.payload;
            place(frame);
        }
    }
    void Reset();
    // The unseen chain judges carrier and sync with the background factor
    // the operator set, as the standard receiver on show does.
    void SetBackgroundFactor(int trackBar2Position) { standard_.SetBackgroundFactor(trackBar2Position); }
    const Receiver& Standard() const { return standard_; }

private:
    static constexpr int kHeld = kMostReleased;
    static constexpr int kReads = 64;

    struct Held {
        ChosenFrame frame;
        std::int64_t block = 0;
        bool used = false;
    };
    struct Read {
        int slot = 0;
        std::int64_t block = 0;
        bool used = false;  // not yet matched to a standard frame
    };

    // The last frame handed over for a slot the enhanced receiver had not filled.
    struct Lone {
        std::array<char, kPayloadLength> payload{};
        std::int64_t block = 0;
        bool used = false;
    };

    // Hands over the frames held at least `wait` blocks that the enhanced
    // receiver did not read.
    template <typename Take>
    void ReleaseHeld(int wait, Take& take) {
        for (Held& h : held_) {
            if (!h.used || block_ - h.block < wait) continue;
            h.used = false;
            if (!MatchEnhanced(h)) take(h.frame);
        }
    }
    bool MatchEnhanced(const Held& held);

    Receiver standard_;
    DiscardingViews unseen_;  // the standard chain's drawing and text go nowhere
    std::array<Held, kHeld> held_{};
    std::array<Read, kReads> reads_{};
    std::array<Lone, kMessageSlots> lone_{};
    int nextRead_ = 0;
    std::int64_t block_ = 0;
    int lastSlot_ = kMessageSlots - 1;  // the message's last frame, as far as known
};

}  // namespace quellmark
