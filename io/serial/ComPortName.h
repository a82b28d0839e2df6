#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "io/radio/StationRadio.h"

namespace quellmark {

// The PTT port names, as the set-up panel lists them: the four serial ports
// whose DTR and RTS key the transmitter, then no keying.
inline constexpr std::array<std::string_view, kComPortCount + 1> kPttPortChoices = {"COM1", "COM2", "COM3", "COM4",
                                                                                     "NONE"};
inline constexpr std::size_t kNoKeyingChoice = kComPortCount;

// 0..3 for "COM1".."COM4", -1 for anything else.
constexpr int ComPortIndex(std::string_view portName) {
    for (std::size_t i = 0; i < kComPortCount; ++i) {
        if (portName == kPttPortChoices[i]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace quellmark
