#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace quellmark {

inline constexpr int kTextCopySize = 1024;    // transmit text: at most 1023 characters and a zero byte
inline constexpr int kFrameStreamSize = 1024;
inline constexpr int kMaxFrames = 102;        // 1020 characters and the terminating zero
inline constexpr int kFramePadding = 8;       // spaces appended to the transmit buffer at every start

// The frames of one transmission, back to back and zero-terminated, read
// cyclically by the tone synthesis.
struct FrameStream {
    std::array<std::uint8_t, kFrameStreamSize> characters{};
    std::int32_t length = 0;    // characters before the first zero byte
    std::int32_t position = 0;  // next character to synthesise
};

struct BuildResult {
    int framesBuilt = 0;
    int framesDropped = 0;  // frames the text needed beyond kMaxFrames
};

// Cuts the transmit text into frames. `text` is the text copy as taken from
// the transmit buffer after the padding spaces were appended there: it is cut
// at its first zero byte and at 1023 characters. Eight characters go into
// each frame while more than eight remain, so the padding fills the last
// frame and spaces beyond it are not sent. Frames beyond kMaxFrames are
// dropped and counted.
BuildResult BuildFrames(FrameStream& stream, std::string_view text);

}  // namespace quellmark
