#pragma once
#include <array>
#include <cstdint>

#include "core/FrameCheck.h"
#include "rx/ReceiverViews.h"

namespace quellmark {

inline constexpr int kMessageSlots = 10;
inline constexpr int kMessageLength = 80;

// What one character did to the message line: nothing, filled a slot (with
// the whole line as it then stood), or repeated a slot already filled (with
// the repeat's payload).
struct FrameEvent {
    enum class Kind : std::uint8_t { None, Filled, Repeated };
    Kind kind = Kind::None;
    std::array<char, kMessageLength> text{};  // the line, or the payload in its first kPayloadLength places
};

// A filled slot shows the whole line in the validated view; a repeat goes
// to the duplicates view, one payload to a line.
void ShowFrameEvent(const FrameEvent& event, ReceiverViews& views);

// Finds valid frames in the decoded character stream and rebuilds the
// message line from them; repeats of a filled slot are reported as such.
struct FrameValidator {
    std::array<std::uint8_t, 11> frameWindow{};       // FrameWindow: oldest first, zero-terminated
    std::array<char, kMessageLength + 1> messageLine{};  // MessageLine
    std::array<bool, kMessageSlots> slotReceived{};    // SlotReceived

    // The frames validated in the current block, 10 characters each, for the
    // block's report (the first four; more cannot fit in one block's
    // characters); emptied at the start of each block.
    std::array<char, 4 * kFrameLength> blockFrames{};
    int blockFrameCount = 0;

    FrameValidator() { ResetMessageSlots(); }

    // Empties the block's frames at the start of each block.
    void StartBlock() { blockFrameCount = 0; }
    FrameEvent PushFrameCharacter(std::uint8_t c);
    void ResetMessageSlots();
    void ClearSlotFlags() { slotReceived.fill(false); }
    // Takes over a message line (kMessageLength characters) and the slots
    // filled in it.
    void AdoptMessage(const char* line, const bool* received);
};

}  // namespace quellmark
