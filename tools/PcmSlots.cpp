/*
 * Converts raw PCM bytes to normalised floats and these to 16-bit slot samples, and sets up
 * resampling to the device rate. Open must come before Decode, which depends on the format it
 * stores.
 */
#include "tools/PcmSlots.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quellmark {

std::int16_t ToSlotSample(float normalised) {
    // A sample that is not a number (f32 input) is heard as silence.
    if (!std::isfinite(normalised)) return 0;
    // Clamped before the cast because full scale does not fit: 1.0 gives 32768 and becomes 32767,
    // while -1.0 gives exactly -32768.
    const double scaled = std::clamp(static_cast<double>(normalised) * 32768.0, -32768.0, 32767.0);
    return static_cast<std::int16_t>(std::lrint(scaled));
}

bool PcmSlots::Open(int rate, PcmFormat format, std::string& error) {
    if (rate < kLowestRate || rate > kHighestRate) {
        error = "--rate must be " + std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) +
                " samples/s";
        return false;
    }
    format_ = format;
    sampleBytes_ = format == PcmFormat::S16 ? 2 : 4;
    resampling_ = rate != kDeviceSampleRate;
    if (!resampling_) return true;
    // The ratio is output over input, so 22050 samples/s gives 0.5.
    return resampler_.Open(static_cast<double>(kDeviceSampleRate) / rate, SRC_SINC_BEST_QUALITY, error);
}

// Assembles little-endian bytes by shifts, whatever the host's byte order. The S16 bytes 00 80
// give 0x8000, that is -32768, and so -1.0.
float PcmSlots::Decode(const unsigned char* bytes) const {
    if (format_ == PcmFormat::S16) {
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
        // As libsndfile scales 16-bit samples when it reads a recording.
        return static_cast<float>(value) / 32768.0f;
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                               (static_cast<std::uint32_t>(bytes[2]) << 16) |
                               (static_cast<std::uint32_t>(bytes[3]) << 24);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace quellmark
