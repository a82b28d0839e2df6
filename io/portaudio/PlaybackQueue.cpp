/*
 * Fills the device's output block from queued buffers and zeroes whatever they cannot cover.
 */
#include "io/portaudio/PlaybackQueue.h"

#include <cstring>

namespace quellmark {

void PlaybackQueue::Play(std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink) {
    buffers_.Pass(
        frames, sink,
        [&samples](const std::int16_t* buffer, std::uint32_t n) {
            std::memcpy(samples, buffer, n * sizeof(std::int16_t));
            // Also places the silence: if 100 of 256 frames were served, the 156 zeros follow
            // them.
            samples += n;
        },
        [&samples](unsigned long silent) { std::memset(samples, 0, silent * sizeof(std::int16_t)); });
}

}  // namespace quellmark
