#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace quellmark {

inline constexpr std::int64_t kDefaultEncodeBlocks = 64;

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

// Writes the audio a transmitting station plays: the two primed silent
// buffers, then one block per transmit feed. Returns the exit status; all
// diagnostics go to `err`.
int RunEncode(const EncodeOptions& options, std::ostream& err);

}  // namespace quellmark
