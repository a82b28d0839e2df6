#pragma once
#include <array>
#include <cstdio>

#include "io/AudioService.h"

namespace quellmark {

// The devices carry only 16-bit mono PCM; any other format is refused with a
// reason written into `reason`.
template <std::size_t N>
bool CheckMonoPcm16(const AudioFormat& format, std::array<char, N>& reason) {
    if (format.formatTag == 1 && format.channels == 1 && format.bitsPerSample == 16 &&
        format.samplesPerSecond > 0) {
        return true;
    }
    std::snprintf(reason.data(), reason.size(),
                  "unsupported audio format (tag %u, %u channels, %u bits, %u samples/s): "
                  "only 16-bit mono PCM is carried",
                  unsigned(format.formatTag), unsigned(format.channels),
                  unsigned(format.bitsPerSample), unsigned(format.samplesPerSecond));
    return false;
}

}  // namespace quellmark
