#pragma once
#include <array>
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// Colours are 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;
inline constexpr Colour kRed = 0x000000FF;

using TaperWindowTable = std::array<float, kBlockSize>;
using SymbolWindowTable = std::array<float, 16>;
using GreyPaletteTable = std::array<Colour, 256>;

void FillGreyPalette(GreyPaletteTable& palette);
void FillSymbolWindow(SymbolWindowTable& window);
void FillTaperWindow(TaperWindowTable& window);

// Colour of a non-negative drawing level: the level is truncated toward zero,
// clamped to 0..255 and mapped through the palette reversed, so 0 is white and
// 255 or more black. The level is taken as a double so callers can pass a
// product that was never rounded to float.
Colour IntensityColour(const GreyPaletteTable& palette, double level);

}  // namespace quellmark
