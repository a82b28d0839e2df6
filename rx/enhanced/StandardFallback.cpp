/*
 * Passes on the standard chain's frames that the enhanced receiver has no reading for. ProcessSlot
 * parks frames with their block number, EnhancedRead logs readings in a ring, and MatchEnhanced
 * pairs the two at release. Placements then decides from the voted slots how often a leftover
 * frame counts.
 */
#include "rx/enhanced/StandardFallback.h"

#include <algorithm>

#include "core/FrameCheck.h"

namespace quellmark {

void StandardFallback::Reset() {
    for (Held& h : held_) h.used = false;
    for (Read& r : reads_) r.used = false;
    for (Lone& l : lone_) l.used = false;
    lastSlot_ = kMessageSlots - 1;
}

int StandardFallback::Placements(const ChosenFrame& frame, const VotedSlots& slots) {
    if (slots.Shows(frame.slot, frame.payload)) return 1;
    if (slots.Received(frame.slot) || frame.slot > lastSlot_) return 0;
    Lone& lone = lone_[static_cast<std::size_t>(frame.slot)];
    if (lone.used && lone.payload == frame.payload && block_ - lone.block <= kAgreeBlocks) {
        lone.used = false;
        // The kept frame is spent here, so another identical one has to start a new pair if the
        // slot is still unfilled.
        return 2;
    }
    lone = Lone{frame.payload, block_, true};
    return 0;
}

void StandardFallback::ProcessSlot(const std::int16_t* slot) {
    const BlockReport report = standard_.ProcessSlot(slot, unseen_);
    for (std::size_t at = 0; at + kFrameLength <= report.frames.size(); at += kFrameLength) {
        const auto free = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return !h.used; });
        // With every place taken, the rest of this report's frames are dropped.
        if (free == held_.end()) return;
        free->frame.slot = report.frames[at] - '0';
        std::copy_n(report.frames.begin() + static_cast<long>(at) + 1, kPayloadLength, free->frame.payload.begin());
        free->frame.doubt = 0.0f;
        free->block = block_;
        free->used = true;
    }
}

void StandardFallback::EnhancedRead(int slot, bool last) {
    // A frame past the last one known means the message has grown.
    if (last || slot > lastSlot_) lastSlot_ = last ? slot : kMessageSlots - 1;
    reads_[static_cast<std::size_t>(nextRead_)] = Read{slot, block_, true};
    nextRead_ = (nextRead_ + 1) % kReads;
}

bool StandardFallback::MatchEnhanced(const Held& held) {
    for (Read& r : reads_) {
        if (!r.used || r.slot != held.frame.slot) continue;
        // A frame held at block 10 pairs with readings from blocks 8 to 13.
        if (r.block < held.block - kLeadBlocks || r.block > held.block + kHoldBlocks) continue;
        // One reading cancels one standard frame.
        r.used = false;
        return true;
    }
    return false;
}

}  // namespace quellmark
