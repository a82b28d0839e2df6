#pragma once
#include <array>
#include <cstdint>

#include "rx/FrameValidator.h"
#include "rx/ReceiverViews.h"
#include "rx/enhanced/FrameChooser.h"

namespace quellmark {

// One thing the enhanced receiver found in a block, in the order found: a
// character of the crude text, a repeat for the duplicates view, a new
// message line, or a frame placed on the line (read on its own, or the
// reading of the combined repetitions), which draws nothing and is what the
// block's report counts.
struct LineEvent {
    enum class Kind : std::uint8_t { Character, Duplicate, Line, Placed };
    Kind kind = Kind::Character;
    bool combined = false;  // Placed: the combined repetitions' reading
    char character = 0;     // Character
    ChosenFrame frame;      // Placed
    FrameEvent shown;       // Duplicate (its payload) and Line (the whole line), worded as the standard receiver's
};

// A block's events, in a list of fixed size that the receiver empties at the
// start of each block. The enhanced receiver's header checks that the
// capacity holds a block's worst case.
class LineEvents {
public:
    static constexpr int kCapacity = 512;

    void Clear() { count_ = 0; }
    void AddCharacter(char c);
    void AddDuplicate(const std::array<char, kPayloadLength>& payload);
    // The line as it stands (kMessageLength characters).
    void AddLine(const char* line);
    void AddPlaced(const ChosenFrame& frame, bool combined);

    const LineEvent* begin() const { return events_.data(); }
    const LineEvent* end() const { return events_.data() + count_; }

private:
    LineEvent& Next(LineEvent::Kind kind);

    std::array<LineEvent, kCapacity> events_{};
    int count_ = 0;
};

// Writes the events to the views in their order: the only text and line
// writes of the enhanced receiver. The crude characters only with
// `characters`: read from noise they are no more than noise.
void ShowLineEvents(const LineEvents& events, ReceiverViews& views, bool characters = true);

}  // namespace quellmark
