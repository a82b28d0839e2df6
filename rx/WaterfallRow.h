#pragma once
#include <array>

#include "core/Tables.h"
#include "rx/ReceiverViews.h"

namespace quellmark {

inline constexpr int kColumns = 511;

// One waterfall line of a block: each column's grey level, or, when the
// block overloaded the input, the red overload line instead.
struct WaterfallRow {
    std::array<Colour, kColumns> columns{};  // unused when overloaded
    bool overload = false;
};

// Scrolls the waterfall and draws the row in its bottom line: the columns
// and then the red markers, or the overload line, which replaces the whole
// row, markers included.
void DrawWaterfallRow(const WaterfallRow& row, ReceiverViews& views);

}  // namespace quellmark
