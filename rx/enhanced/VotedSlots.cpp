/*
 * Keeps a few competing payloads for each slot and rewrites the message line when another one
 * gains the most weight. AddFrame and SetCombined both find or make a candidate through VoteFor
 * and then let Settle choose what the slot shows, while Reset, Adopt and ClearPast change the line
 * directly. Each `now` must come from the same running element count, since votes fade by the
 * difference between two of them.
 */
#include "rx/enhanced/VotedSlots.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quellmark {
namespace {

// Votes fade by e over 10 s of elements (a third of the 30 s span).
constexpr double kVoteFadeElements = 10.0 * kDeviceSampleRate / kElementSamples;

}  // namespace

float VotedSlots::Current(const Candidate& c, std::int64_t now) {
    if (!c.used) return 0.0f;
    // Votes are stored as they stood at `at` and faded only when looked at: one vote 10 s old
    // counts e^-1, about 0.37.
    return c.votes * static_cast<float>(std::exp(-static_cast<double>(now - c.at) / kVoteFadeElements));
}

void VotedSlots::Reset() {
    std::memset(line_.data(), ' ', kMessageLength);
    line_[kMessageLength] = '\0';
    ClearSlotFlags();
}

void VotedSlots::ClearSlotFlags() {
    for (Slot& s : slots_) s = Slot{};
}

// Adopted slots have no candidates, so no votes stand behind their text and the first vote or
// combined reading for another payload replaces it.
void VotedSlots::Adopt(const char* line, const bool* received) {
    ClearSlotFlags();
    std::memcpy(line_.data(), line, kMessageLength);
    for (int s = 0; s < kMessageSlots; ++s) slots_[s].received = received[s];
}

VotedSlots::Candidate& VotedSlots::VoteFor(Slot& slot, const std::array<char, kPayloadLength>& payload,
                                           std::int64_t now) {
    // For a new payload the candidate with the fewest faded votes gives up its place. The new
    // entry starts at zero: AddFrame then adds its vote, while SetCombined relies on the weight
    // added in Settle.
    Candidate* weakest = &slot.candidates[0];
    for (Candidate& c : slot.candidates) {
        if (c.used && c.payload == payload) return c;
        if (Current(c, now) < Current(*weakest, now)) weakest = &c;
    }
    *weakest = Candidate{payload, 0.0f, now, true};
    return *weakest;
}

void VotedSlots::AddFrame(const ChosenFrame& frame, std::int64_t now, LineEvents& events) {
    Slot& slot = slots_[frame.slot];
    if (!frame.repeat) {
        Candidate& c = VoteFor(slot, frame.payload, now);
        // The old votes must be faded before `at` moves to `now`: a vote 10 s old and this one
        // make about 1.37.
        c.votes = Current(c, now) + 1.0f;
        c.at = now;
        c.read = c.read || !frame.expected;
    }
    // Tested before Settle can fill the slot, so the frame that first fills it gives a line and no
    // duplicate.
    if (slot.received) events.AddDuplicate(frame.payload);
    Settle(frame.slot, now, events);
}

bool VotedSlots::SetCombined(const ChosenFrame& frame, std::int64_t now, LineEvents& events) {
    Slot& slot = slots_[frame.slot];
    // An emptied slot's payload is all zero bytes, which no reading has.
    const bool fresh = slot.combined != frame.payload;
    slot.combined = frame.payload;
    slot.hasCombined = true;
    VoteFor(slot, frame.payload, now).read = true;  // keeps a place for it among the candidates
    Settle(frame.slot, now, events);
    return fresh;
}

bool VotedSlots::Shows(int slot, const std::array<char, kPayloadLength>& payload) const {
    return slots_[slot].received && std::memcmp(&line_[kPayloadLength * slot], payload.data(), kPayloadLength) == 0;
}

bool VotedSlots::Backed(int index) const {
    const Slot& slot = slots_[index];
    if (!slot.received) return false;
    const char* shown = &line_[kPayloadLength * index];
    for (const Candidate& c : slot.candidates)
        if (c.used && c.read && std::memcmp(shown, c.payload.data(), kPayloadLength) == 0) return true;
    return false;
}

bool VotedSlots::AnyReceived() const {
    for (const Slot& s : slots_)
        if (s.received) return true;
    return false;
}

// The line stays as it is until the slot's next AddFrame or SetCombined. The payload is kept too,
// so the same reading coming back does not count as fresh.
void VotedSlots::DropCombined(int slot) { slots_[slot].hasCombined = false; }

void VotedSlots::ClearPast(int frames, LineEvents& events) {
    bool changed = false;
    for (int s = frames; s < kMessageSlots; ++s) {
        char* shown = &line_[kPayloadLength * s];
        // After ClearSlotFlags a slot can hold text without being received, so the characters are
        // checked as well.
        changed = changed || slots_[s].received ||
                  std::any_of(shown, shown + kPayloadLength, [](char c) { return c != ' '; });
        slots_[s] = Slot{};
        std::memset(shown, ' ', kPayloadLength);
    }
    if (changed) events.AddLine(line_.data());
}

void VotedSlots::Settle(int index, std::int64_t now, LineEvents& events) {
    Slot& slot = slots_[index];
    const Candidate* winner = nullptr;
    float most = 0.0f;
    for (const Candidate& c : slot.candidates) {
        if (!c.used) continue;
        float votes = Current(c, now);
        // With no votes of its own the combined reading weighs 3: it outweighs two fresh frames
        // that agree on another payload, but not four.
        if (slot.hasCombined && c.payload == slot.combined) votes += kCombinedWeight;
        if (votes > most) {
            most = votes;
            winner = &c;
        }
    }
    if (winner == nullptr) return;
    char* shown = &line_[kPayloadLength * index];
    const bool same = std::memcmp(shown, winner->payload.data(), kPayloadLength) == 0;
    // A slot not yet received goes on even if its text already matches, so that it is marked as
    // filled and the line is sent.
    if (slot.received && same) return;
    // Ties keep what is shown.
    if (slot.received) {
        float shownVotes = 0.0f;
        for (const Candidate& c : slot.candidates)
            if (c.used && std::memcmp(shown, c.payload.data(), kPayloadLength) == 0) {
                shownVotes = Current(c, now);
                if (slot.hasCombined && c.payload == slot.combined) shownVotes += kCombinedWeight;
            }
        if (shownVotes >= most) return;
    }
    std::memcpy(shown, winner->payload.data(), kPayloadLength);
    events.AddLine(line_.data());
    slot.received = true;
}

}  // namespace quellmark
