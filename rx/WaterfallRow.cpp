/*
 * Scrolls the waterfall strip and paints its new bottom row in the row's colours, or wholly red
 * when the block overloaded.
 */
#include "rx/WaterfallRow.h"

namespace quellmark {
namespace {

constexpr int kMarkerColumns[] = {127, 255, 383};

}  // namespace

void DrawWaterfallRow(const WaterfallRow& row, ReceiverViews& views) {
    views.ScrollStrip(Strip::Waterfall);
    const int y = kWaterfallHeight - 1;
    if (row.overload) {
        for (int c = 0; c < kColumns; ++c) views.SetPixel(Strip::Waterfall, c, y, kRed);
        return;
    }
    for (int c = 0; c < kColumns; ++c) views.SetPixel(Strip::Waterfall, c, y, row.columns[c]);
    // Drawn last, so that the markers stand over the colours.
    for (int x : kMarkerColumns) views.SetPixel(Strip::Waterfall, x, y, kRed);
}

}  // namespace quellmark
