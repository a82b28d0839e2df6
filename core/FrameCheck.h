#pragma once
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// Check character of a frame from its index character and eight payload
// characters (nine bytes). Spaces count 48, every other byte (as a signed
// 8-bit value) counts its value minus 44; the check is 44 + (sum mod 47).
// A negative sum uses the non-negative remainder, so the check byte is always
// a table character and never a zero that would end a frame stream early.
std::uint8_t FrameCheck(const std::uint8_t* nineCharacters);

}  // namespace quellmark
