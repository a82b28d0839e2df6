#pragma once
#include <cstddef>

namespace quellmark {

// The on-air signal's constants, each beside what it follows from. Code that
// keeps a number of its own for one of these checks it against them here
// with a static_assert.

// Samples per second of the station's audio: capture, playback, recordings.
inline constexpr int kDeviceSampleRate = 11025;
// Samples per capture slot, playback buffer and analysis block.
inline constexpr int kBlockSize = 2048;
inline constexpr int kHalfBlock = kBlockSize / 2;
// One block's duration: 2048 / 11025 s, about 186 ms.
inline constexpr double kBlockSeconds = static_cast<double>(kBlockSize) / kDeviceSampleRate;

// Samples per element (one tone): 11025 / 32, about 344.5 elements/s. The
// three tones are 11025/16, 11025/8 and 3 x 11025/16 Hz, so each fills an
// element with a whole number of cycles (2, 4 and 6).
inline constexpr int kElementSamples = 32;
inline constexpr int kHalfElement = kElementSamples / 2;

// A frame: its index character, eight payload characters and the check.
inline constexpr int kPayloadLength = 8;
inline constexpr int kFrameLength = 1 + kPayloadLength + 1;
inline constexpr std::size_t kFrameChars = kFrameLength;  // the same, to count in a string

static_assert(kBlockSize % kElementSamples == 0, "a block holds whole elements");

}  // namespace quellmark
