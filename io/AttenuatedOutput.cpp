#include "io/AttenuatedOutput.h"

#include <cmath>

namespace quellmark {

AttenuatedOutput::AttenuatedOutput(AudioOutputService& device, double attenuationDb)
    : device_(device), gain_(std::pow(10.0, -attenuationDb / 20.0)) {}

// The buffer is the station's own and refilled before each write, so it is
// scaled in place.
void AttenuatedOutput::Write(AudioBufferHeader& header) {
    if (gain_ != 1.0 && header.data != nullptr) {
        const std::uint32_t samples = header.lengthBytes / sizeof(std::int16_t);
        for (std::uint32_t i = 0; i < samples; ++i) {
            header.data[i] = static_cast<std::int16_t>(std::lround(header.data[i] * gain_));
        }
    }
    device_.Write(header);
}

}  // namespace quellmark
