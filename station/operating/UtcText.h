#pragma once
#include <array>
#include <string_view>

#include "station/operating/Clock.h"

namespace quellmark {

// "YYYY-MM-DD HH:MM:SS.mmm", the time cut (not rounded) to the millisecond.
struct UtcStamp {
    std::array<char, 24> text{};
    std::string_view View() const { return {text.data(), 23}; }
};
UtcStamp FormatUtcStamp(UtcTime time);

// "YYYYMMDD_HHMMSS", for file names.
struct UtcFileStamp {
    std::array<char, 16> text{};
    std::string_view View() const { return {text.data(), 15}; }
};
UtcFileStamp FormatUtcFileStamp(UtcTime time);

// "HH:MM:SS", for the window's clock.
struct UtcClockText {
    std::array<char, 9> text{};
    std::string_view View() const { return {text.data(), 8}; }
};
UtcClockText FormatUtcClock(UtcTime time);

}  // namespace quellmark
