#include "tools/Encode.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/Tables.h"
#include "tools/CommandLine.h"
#include "tools/WavFile.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

constexpr int kPrimedBuffers = 2;

int Fail(std::ostream& err, const std::string& file, const std::string& problem) {
    err << "quellmark-modem: " << file << ": " << problem << '\n';
    return kExitBadInput;
}

// Only the first kTextCopySize - 1 bytes of a text can ever be sent, so no
// more is read.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::array<char, kTextCopySize - 1> bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read the text file";
        return false;
    }
    text.assign(bytes.data(), got);
    return true;
}

}  // namespace

std::int64_t BlocksForSeconds(double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds * kDeviceSampleRate / kBlockSize));
}

int RunEncode(const EncodeOptions& options, std::ostream& err) {
    const std::string& out = options.outPath;
    std::int64_t blocks = kDefaultEncodeBlocks;
    if (options.blocks) blocks = *options.blocks;
    if (options.seconds) blocks = BlocksForSeconds(*options.seconds);

    if (options.cwIdCallsign) {
        // The station refuses an identification without a callsign; the
        // line break of its warning is printed as a space.
        if (*options.cwIdCallsign == "NOCALL")
            return Fail(err, out, "not written: No Callsign ! Run Set Up if you want to Transmit");
        if (options.cwIdAt >= blocks)
            return Fail(err, out,
                        "not written: --cw-id-at " + std::to_string(options.cwIdAt) +
                            " is not before the last of the " + std::to_string(blocks) + " blocks");
    }

    std::string text;
    if (options.text) text = *options.text;
    std::string error;
    if (options.textFile && !ReadTextFile(*options.textFile, text, error)) return Fail(err, *options.textFile, error);

    auto transmitter = std::make_unique<Transmitter>();
    if (options.cwIdCallsign) transmitter->BuildCwId(*options.cwIdCallsign);
    // The transmit buffer gains its eight padding spaces before it is copied.
    text.append(kFramePadding, ' ');
    const BuildResult built = transmitter->BuildFrames(text);
    transmitter->ResetRing();
    if (built.framesDropped > 0)
        err << "quellmark-modem: warning: the text needs " << built.framesDropped << " more frame"
            << (built.framesDropped == 1 ? "" : "s") << " than the " << kMaxFrames
            << " a transmission holds; only the first " << kMaxFrames << " are sent\n";

    WavWriter writer;
    if (!writer.Create(out, error)) return Fail(err, out, error);
    std::array<std::int16_t, kBlockSize> block{};
    for (int b = 0; b < kPrimedBuffers; ++b)
        if (!writer.Write(block.data(), kBlockSize, error)) return Fail(err, out, error);
    for (std::int64_t feed = 0; feed < blocks; ++feed) {
        if (options.cwIdCallsign && feed == options.cwIdAt) transmitter->StartCwId();
        transmitter->FillPlaybackBlock(block.data());
        if (!writer.Write(block.data(), kBlockSize, error)) return Fail(err, out, error);
    }
    if (!writer.Commit(error)) return Fail(err, out, error);
    return 0;
}

}  // namespace quellmark
