#pragma once
#include <cstdint>
#include <string_view>

#include "core/Tables.h"

namespace quellmark {

// The text fields, by what each holds. The window's names for the same
// fields follow (its controls keep the names the operator's window gives
// them).
enum class TextView {
    CrudeText,       // every character decoded
    ValidatedLine,   // the message line rebuilt from validated frames
    Callsign,        // the station's own callsign, in set-up
    TransmitBuffer,  // the text to send
    Duplicates,      // repeats of frames already in the message line
    OtherCallsign,   // the other station's callsign, for the macros
    Memo1 = CrudeText, Memo2 = ValidatedLine, Memo3 = Callsign,
    Memo4 = TransmitBuffer, Memo5 = Duplicates, Memo6 = OtherCallsign,
};
enum class Strip { Waterfall, Symbols, Image1 = Waterfall, Image3 = Symbols };
enum class Indicator { Sync, Carrier, Panel2 = Sync, Panel3 = Carrier };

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
};

}  // namespace quellmark
