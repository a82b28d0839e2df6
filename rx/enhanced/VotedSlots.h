#pragma once
#include <array>
#include <cstdint>

#include "core/FrameCheck.h"
#include "rx/FrameValidator.h"
#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/LineEvents.h"

namespace quellmark {

// The message line of the enhanced receiver. Each slot shows the payload its
// recent readings vote for: a frame read on its own is one vote, the reading
// of the combined repetitions counts kCombinedWeight while it holds, and
// votes fade over about a third of the combining span, so that one wrong
// reading cannot replace a right one while a changed message takes over
// within one span. What changes goes to the block's events, for the views to
// get what the standard receiver gives them: the whole line whenever a slot
// is filled or changes, and every single frame for a slot already filled as
// a duplicate.
class VotedSlots {
public:
    static constexpr int kCandidates = 4;
    static constexpr float kCombinedWeight = 3.0f;

    VotedSlots() { Reset(); }

    // A frame read on its own, at element `now`. A repeat of what the line
    // shows (taken only because it repeats it) is no vote: it cannot keep a
    // wrong slot in place against the readings that stand on their own.
    void AddFrame(const ChosenFrame& frame, std::int64_t now, LineEvents& events);
    // The combined reading of a slot at element `now` (replaces the previous
    // one). True when its payload differs from the slot's last combined
    // reading since the slot was last emptied (reset, cleared or adopted).
    bool SetCombined(const ChosenFrame& frame, std::int64_t now, LineEvents& events);
    // The combined reading of the slot no longer holds.
    void DropCombined(int slot);
    // The message has `frames` frames: the slots past its last leave the line
    // (a slot shown there was a misreading, or a longer message before).
    void ClearPast(int frames, LineEvents& events);

    // As the standard receiver's reset: line to spaces, all slots free, votes gone.
    void Reset();
    // As the validated view's Clear: slots free, line kept, votes gone.
    void ClearSlotFlags();
    // Takes over the line and the filled slots of the other receiver, so that
    // switching receivers changes nothing the operator sees.
    void Adopt(const char* line, const bool* received);

    const std::array<char, kMessageLength + 1>& Line() const { return line_; }
    bool Received(int slot) const { return slots_[slot].received; }
    bool AnyReceived() const;
    // Whether the slot is filled and shows this payload.
    bool Shows(int slot, const std::array<char, kPayloadLength>& payload) const;
    // Whether the slot is filled with a payload that was read (on its own or
    // from the combined repetitions), not only copied from an expected message.
    bool Backed(int slot) const;

private:
    struct Candidate {
        std::array<char, kPayloadLength> payload{};
        float votes = 0.0f;
        std::int64_t at = 0;
        bool used = false;
        bool read = false;  // voted for by a frame read on its own or the combined reading, not only by copies
    };
    struct Slot {
        std::array<Candidate, kCandidates> candidates{};
        std::array<char, kPayloadLength> combined{};
        bool hasCombined = false;
        bool received = false;
    };

    Candidate& VoteFor(Slot& slot, const std::array<char, kPayloadLength>& payload, std::int64_t now);
    void Settle(int index, std::int64_t now, LineEvents& events);
    static float Current(const Candidate& c, std::int64_t now);

    std::array<Slot, kMessageSlots> slots_{};
    std::array<char, kMessageLength + 1> line_{};
};

}  // namespace quellmark
