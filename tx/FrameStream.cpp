/*
 * Cuts text into back-to-back frames for tone synthesis to read from position zero. The stream is
 * cleared first, so strlen finds a zero byte behind the last frame.
 */
#include "tx/FrameStream.h"

#include <algorithm>
#include <cstring>

#include "core/FrameCheck.h"

namespace quellmark {

BuildResult BuildFrames(FrameStream& stream, std::string_view text) {
    std::array<std::uint8_t, kTextCopySize> copy{};
    const std::size_t limit = std::min<std::size_t>(text.size(), kTextCopySize - 1);
    std::memcpy(copy.data(), text.data(), limit);
    const int t = static_cast<int>(std::strlen(reinterpret_cast<const char*>(copy.data())));

    stream.characters.fill(0);
    stream.position = 0;

    BuildResult result;
    int k = 0;
    int j = 0;
    int o = 0;
    // Runs once even for empty text. Nine characters plus eight padding spaces give two frames,
    // leaving one space unsent.
    do {
        if (k == kMaxFrames) {
            // For t = 825, j is 816 here: (825 - 816 - 1) / 8 = 1.
            result.framesDropped = (t - j - 1) / kPayloadLength;
            break;
        }
        std::uint8_t* frame = &stream.characters[o];
        frame[0] = static_cast<std::uint8_t>(48 + k);
        for (int r = 0; r < kPayloadLength; ++r) frame[1 + r] = copy[j++];
        frame[9] = FrameCheck(frame);
        o += kFrameLength;
        ++k;
    } while (t - j > kPayloadLength);
    result.framesBuilt = k;

    stream.length = static_cast<std::int32_t>(
        std::strlen(reinterpret_cast<const char*>(stream.characters.data())));
    return result;
}

}  // namespace quellmark
