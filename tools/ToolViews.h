#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/Tables.h"
#include "rx/ReceiverViews.h"

namespace quellmark {

// Content of a strip before anything is drawn; pixels the receiver never
// draws (x = 511 of the waterfall) keep it.
inline constexpr Colour kStripInitialColour = 0x00FFFFFF;

// Receives each finished bottom row of a strip, oldest first.
class StripRowSink {
public:
    virtual ~StripRowSink() = default;
    virtual bool TakeRow(const Colour* pixels) = 0;
};

// The receiver's views for a run without a window: text views with their
// caret at the end, and strips whose rows are handed to a sink once the
// strip scrolls past them. Like the window's strips, a scroll leaves the old
// pixels in the new bottom row until the receiver redraws them.
class ToolViews : public ReceiverViews {
public:
    ToolViews();

    void SetRowSink(Strip strip, StripRowSink* sink) { strips_[static_cast<int>(strip)].sink = sink; }
    // Hands over the bottom rows still being drawn; call once after the last block.
    void FlushStrips();
    // False once a sink failed to take a row.
    bool SinksHealthy() const { return sinksHealthy_; }

    const std::string& Text(TextView view) const { return texts_[static_cast<int>(view)]; }

    void InsertText(TextView view, std::string_view text) override;
    void ClearText(TextView view) override;
    void ScrollStrip(Strip strip) override;
    void SetPixel(Strip strip, int x, int y, Colour colour) override;
    void SetIndicator(Indicator, bool) override {}

private:
    struct StripState {
        int width = 0;
        int height = 0;
        bool rowPending = false;  // the bottom row has been scrolled in and not yet handed over
        StripRowSink* sink = nullptr;
        std::array<Colour, kWaterfallWidth> bottomRow{};
    };

    void HandOver(StripState& strip);

    std::array<std::string, 6> texts_;
    std::array<StripState, 2> strips_;
    bool sinksHealthy_ = true;
};

}  // namespace quellmark
