#pragma once
#include <cstdint>
#include <string_view>

#include "core/Tables.h"

namespace quellmark {

enum class TextView { Memo1, Memo2, Memo3, Memo4, Memo5, Memo6 };
enum class Strip { Image1, Image3 };
enum class Indicator { Panel2, Panel3 };

inline constexpr int kWaterfallWidth = 512;
inline constexpr int kWaterfallHeight = 20;
inline constexpr int kSymbolStripWidth = 16;
inline constexpr int kSymbolStripHeight = 281;

// What the receiver writes to: text inserted at a view's caret (replacing any
// selection), strips that scroll up one row and take single pixels, and the
// two indicators. The window and the command-line tool both implement it.
class ReceiverViews {
public:
    virtual ~ReceiverViews() = default;
    virtual void InsertText(TextView view, std::string_view text) = 0;
    virtual void ClearText(TextView view) = 0;
    virtual void ScrollStrip(Strip strip) = 0;
    virtual void SetPixel(Strip strip, int x, int y, Colour colour) = 0;
    virtual void SetIndicator(Indicator indicator, bool visible) = 0;
    virtual void FocusTransmitBuffer() = 0;
};

}  // namespace quellmark
