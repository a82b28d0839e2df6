#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/OnAir.h"
#include "tools/OutputPaths.h"

namespace quellmark {

inline constexpr std::int64_t kDefaultEncodeBlocks = 64;
// Playback blocks in 24 hours: ceil(86400 x 11025 / 2048).
inline constexpr std::int64_t kMaxEncodeBlocks = (kMaxOutputSeconds * kDeviceSampleRate + kBlockSize - 1) / kBlockSize;

struct EncodeOptions {
    std::string outPath;
    std::optional<std::string> text;
    std::optional<std::string> textFile;
    std::optional<std::int64_t> blocks;
    std::optional<double> seconds;
    std::optional<std::string> cwIdCallsign;
    std::int64_t cwIdAt = 0;  // the identification starts before this feed (0-based)
};

// Playback blocks needed to cover `seconds` of audio: ceil(S x 11025 / 2048).
std::int64_t BlocksForSeconds(double seconds);

// Reads a text file to send: at most the bytes a transmission can hold, and
// without one final line ending (LF or CR LF), which an editor adds and which
// would otherwise be sent as a byte with no tones. False with the reason.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// Writes the audio a transmitting station plays: the two primed silent
// buffers, then one block per transmit feed. Returns the exit status; all
// diagnostics go to `err`.
int RunEncode(const EncodeOptions& options, std::ostream& err);

}  // namespace quellmark
