/*
 * Stands in for the window in receiver tests, recording text, pixels and indicators in plain
 * members that a test can read directly.
 */
#pragma once
#include <array>
#include <string>

#include "rx/ReceiverViews.h"

namespace quellmark {

// Keeps what the receive chain writes: text views, both strips as pixel
// arrays with the real scroll semantics, and the indicators.
struct RecordingViews : ReceiverViews {
    std::string memo1, memo2, memo5;
    std::array<Colour, kWaterfallWidth * kWaterfallHeight> waterfall{};
    std::array<Colour, kSymbolStripWidth * kSymbolStripHeight> symbols{};
    // Indexed by the numeric value of Strip.
    int scrolls[2] = {0, 0};
    bool carrier = false;
    bool synch = false;

    // Any view other than Memo1 and Memo2 ends up in memo5.
    std::string& Of(TextView v) { return v == TextView::Memo1 ? memo1 : v == TextView::Memo2 ? memo2 : memo5; }
    void InsertText(TextView v, std::string_view t) override { Of(v) += t; }
    void ClearText(TextView v) override { Of(v).clear(); }
    // Every row moves up by one and row 0 is lost. The bottom row keeps its old pixels until
    // SetPixel overwrites them.
    void ScrollStrip(Strip s) override {
        ++scrolls[static_cast<int>(s)];
        Colour* p = s == Strip::Image1 ? waterfall.data() : symbols.data();
        const int w = s == Strip::Image1 ? kWaterfallWidth : kSymbolStripWidth;
        const int h = s == Strip::Image1 ? kWaterfallHeight : kSymbolStripHeight;
        for (int i = 0; i < w * (h - 1); ++i) p[i] = p[i + w];
    }
    // Pixels are stored row by row without a range check, so x and y must lie inside the strip.
    void SetPixel(Strip s, int x, int y, Colour c) override {
        if (s == Strip::Image1) waterfall[y * kWaterfallWidth + x] = c;
        else symbols[y * kSymbolStripWidth + x] = c;
    }
    // Any indicator other than Panel3 sets synch.
    void SetIndicator(Indicator i, bool on) override { (i == Indicator::Panel3 ? carrier : synch) = on; }

    Colour WaterfallPixel(int x, int y) const { return waterfall[y * kWaterfallWidth + x]; }
};

}  // namespace quellmark
