#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "rx/Receiver.h"
#include "rx/ReceiverViews.h"
#include "rx/enhanced/FrameChooser.h"

namespace quellmark {

// Keeps the enhanced receiver from doing worse than the standard one where
// hard decisions win (strong signals through fast fades, whose phase and
// amplitude turn within a frame). The standard receive chain runs on the same
// slots, out of sight; a frame it validates that the enhanced receiver did
// not read itself (no frame of the same slot within a few blocks either
// side) is offered back, and the enhanced receiver places it only when it
// repeats the payload its slot already shows, so that it can add frames but
// never a payload of its own.
class StandardFallback {
public:
    // Blocks a standard frame waits for the enhanced receiver's reading of
    // the same frame, which comes about a block later (its phase reference
    // reaches 64 elements ahead).
    static constexpr int kHoldBlocks = 3;
    // How much earlier than the standard frame an enhanced one may count as
    // the same frame.
    static constexpr int kLeadBlocks = 2;

    // Runs the standard chain over the slot; its frames wait their turn.
    void ProcessSlot(const std::int16_t* slot);
    // The enhanced receiver read a frame of `slot` in the current block.
    void EnhancedRead(int slot);
    // Hands over (to `take`) the standard frames that waited long enough and
    // that the enhanced receiver did not read, then ends the block.
    template <typename Take>
    void Release(Take&& take) {
        for (Held& h : held_) {
            if (!h.used || block_ - h.block < kHoldBlocks) continue;
            h.used = false;
            if (!MatchEnhanced(h)) take(h.frame);
        }
        ++block_;
    }
    void Reset();
    // The unseen chain judges carrier and sync with the background factor
    // the operator set, as the standard receiver on show does.
    void SetBackgroundFactor(int trackBar2Position) { standard_.SetBackgroundFactor(trackBar2Position); }
    const Receiver& Standard() const { return standard_; }

private:
    static constexpr int kHeld = 32;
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
    // A view sink: the standard chain's drawing and text go nowhere.
    class Unseen : public ReceiverViews {
    public:
        void InsertText(TextView, std::string_view) override {}
        void ClearText(TextView) override {}
        void ScrollStrip(Strip) override {}
        void SetPixel(Strip, int, int, Colour) override {}
        void SetIndicator(Indicator, bool) override {}
    };

    bool MatchEnhanced(const Held& held);

    Receiver standard_;
    Unseen unseen_;
    std::array<Held, kHeld> held_{};
    std::array<Read, kReads> reads_{};
    int nextRead_ = 0;
    std::int64_t block_ = 0;
};

}  // namespace quellmark
