#pragma once
#include <array>
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// Blanks clicks (impulse noise) in the audio before the tone filters.
//
// Input: a slot. Output: the slot with each click set to zero, so that the
// elements it fell on carry no evidence at all rather than a burst the
// filters would read as a strong tone (and the element timing as a strong
// element). A click is short: the energy of an 8-sample segment stands far
// above the segments on both sides of it (a ping's rise stands above those
// before it only, and its decay is slow). The segment next to it on each
// side is left out of that comparison, as the click's own edges may lie
// there, and blanked with it. The segments at the end of a slot are judged from
// the side before them only. Allocates nothing.
class ClickBlanker {
public:
    static constexpr int kSegment = 8;
    static constexpr int kSegments = kBlockSize / kSegment;

    // Copies `slot` into `out` (which may be the slot itself) with the
    // clicks blanked; returns how many segments were blanked (0: `out`
    // equals the slot).
    int Blank(const std::int16_t* slot, std::array<std::int16_t, kBlockSize>& out);

private:
    static constexpr int kContext = 5;  // segments on each side
    static constexpr int kGap = 1;      // skipped next to the segment
    // The segment energies of the last slot's end, then this slot's.
    std::array<double, kContext + kGap + kSegments> energy_{};
};

}  // namespace quellmark
