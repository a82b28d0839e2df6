/*
 * Collects the receiver's text and passes its strip rows to sinks without a window. Each strip
 * stores just its bottom row: drawing changes that row, the next scroll hands it over, and
 * FlushStrips delivers the last one.
 */
#include "tools/ToolViews.h"

namespace quellmark {

ToolViews::ToolViews() {
    // Both strips use a row array of kWaterfallWidth pixels, so neither width may exceed that.
    strips_[static_cast<int>(Strip::Waterfall)].width = kWaterfallWidth;
    strips_[static_cast<int>(Strip::Waterfall)].height = kWaterfallHeight;
    strips_[static_cast<int>(Strip::Symbols)].width = kSymbolStripWidth;
    strips_[static_cast<int>(Strip::Symbols)].height = kSymbolStripHeight;
    for (StripState& strip : strips_) strip.bottomRow.fill(kStripInitialColour);
}

void ToolViews::InsertText(TextView view, std::string_view text) { texts_[static_cast<int>(view)] += text; }

void ToolViews::ClearText(TextView view) { texts_[static_cast<int>(view)].clear(); }

void ToolViews::HandOver(StripState& strip) {
    // A row without a sink is dropped. After a failure later rows are still offered, but
    // sinksHealthy_ stays false.
    if (strip.rowPending && strip.sink && !strip.sink->TakeRow(strip.bottomRow.data())) sinksHealthy_ = false;
    strip.rowPending = false;
}

void ToolViews::ScrollStrip(Strip which) {
    StripState& strip = strips_[static_cast<int>(which)];
    // The finished row must leave before new pixels overwrite it; on the first scroll no row is
    // pending, so nothing is handed over.
    HandOver(strip);
    strip.rowPending = true;
}

void ToolViews::SetPixel(Strip which, int x, int y, Colour colour) {
    StripState& strip = strips_[static_cast<int>(which)];
    // Rows above the bottom one have already been handed over; the receiver
    // draws only the bottom row.
    if (y != strip.height - 1 || x < 0 || x >= strip.width) return;
    strip.bottomRow[static_cast<std::size_t>(x)] = colour;
}

void ToolViews::FlushStrips() {
    for (StripState& strip : strips_) HandOver(strip);
}

}  // namespace quellmark
