#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "core/FrameCheck.h"
#include "rx/enhanced/CharacterAssembler.h"

namespace quellmark {

struct ChosenFrame {
    int slot = 0;
    std::array<char, kPayloadLength> payload{};
    float doubt = 0.0f;
    bool last = false;  // read followed by "0": the last frame of the message
    bool repeat = false;  // taken only because it repeats what the message line shows
    bool expected = false;  // a copy of an expected message's frame, not read on its own
    // Where the frame lies in the element stream: its index's first element
    // and its check character's separator (frames read on their own: counted
    // from the receiver's first element; readings of the combined cycle: the
    // places in the folded cycle; -1 where unknown).
    std::int64_t start = -1;
    std::int64_t end = -1;
};

// Whether `next` is the index of the frame after the frame with index
// `index`: one more, or "0" where the message starts again.
inline bool IsNextIndex(char next, char index) { return next == index + 1 || next == '0'; }

// Picks the reading of ten characters that the check character confirms:
// the plain reading, or one with a single character replaced by its
// alternative, whichever is least in doubt. The reading is accepted only when
// its doubt stays under `maxDoubt`: a check character matches one random
// reading in 47, so without this guard noise and near misses would place
// wrong frames. `next` is the character read after the ten: frames follow
// one another, so a real frame is followed by the next frame's index digit
// (its own plus one, or "0"); ten characters that straddle two frames and
// happen to check are followed by a check character or a payload character.
// Only a `next` that could not be read clearly lets a frame through without
// the next index after it (the end of a ping).
std::optional<ChosenFrame> ChooseFrame(const std::array<ReadCharacter, kFrameLength>& window,
                                       const ReadCharacter& next, float maxDoubt, bool alternatives = true);

}  // namespace quellmark
