#pragma once
#include <cstdint>

#include "io/AudioService.h"

namespace quellmark {

// 16-bit mono PCM at the given rate, as both devices are opened.
inline AudioFormat PcmMono16(std::int32_t sampleRate) {
    AudioFormat format;
    format.formatTag = 1;
    format.channels = 1;
    format.samplesPerSecond = static_cast<std::uint32_t>(sampleRate);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<std::uint16_t>(format.channels * format.bitsPerSample / 8);
    format.averageBytesPerSecond = format.blockAlign * format.samplesPerSecond;
    return format;
}

}  // namespace quellmark
