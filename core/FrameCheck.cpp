/*
 * Sums nine bytes without weights, so swapping two of them leaves the check unchanged.
 */
#include "core/FrameCheck.h"

namespace quellmark {

std::uint8_t FrameCheck(const std::uint8_t* nineCharacters) {
    int sum = 0;
    for (int i = 0; i < kFrameLength - 1; ++i) {
        const std::uint8_t c = nineCharacters[i];
        sum += (c == ' ') ? 48 : static_cast<std::int8_t>(c) - 44;
    }
    // A sum of -1 leaves remainder -1, which becomes 46 and gives check byte 90.
    const int remainder = ((sum % 47) + 47) % 47;
    return static_cast<std::uint8_t>(44 + remainder);
}

}  // namespace quellmark
