/*
 * Copies captured samples into the queued buffers through HeaderQueue::Pass, which chooses the
 * buffer and length of each piece.
 */
#include "io/portaudio/CaptureQueue.h"

#include <cstring>

namespace quellmark {

void CaptureQueue::Fill(const std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink) {
    buffers_.Pass(
        frames, sink,
        [&samples](std::int16_t* buffer, std::uint32_t n) {
            if (samples != nullptr) {
                std::memcpy(buffer, samples, n * sizeof(std::int16_t));
                // Captured by reference, so a block split across two buffers continues where the
                // last piece ended.
                samples += n;
            } else {
                std::memset(buffer, 0, n * sizeof(std::int16_t));
            }
        },
        [](unsigned long /*dropped: counted by the queue*/) {});
}

}  // namespace quellmark
