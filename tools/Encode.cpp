/*
 * Turns a text and an optional CW identification into a WAV file of what the station would play.
 * Options are range-checked and the output path is vetted first; then the text is taken from the
 * option or a file, cut to what the transmit buffer holds, checked for silent characters and built
 * into frames by a Transmitter. The file gets two silent blocks, then one block per feed until the
 * block count is reached. The writer is committed last, so an earlier exit leaves the output
 * uncommitted.
 */
#include "tools/Encode.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/Tables.h"
#include "tools/CommandLine.h"
#include "tools/Interruption.h"
#include "tools/OutputPaths.h"
#include "tools/TextAlphabet.h"
#include "tools/WavFile.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

// Silent blocks ahead of the first feed. They come on top of the requested count, so the default
// of 64 blocks gives 66 x 2048 = 135168 samples.
constexpr int kPrimedBuffers = 2;

// A length or position out of range, or nothing.
std::string RangeProblem(const EncodeOptions& o) {
    if (o.blocks && !(*o.blocks >= 0 && *o.blocks <= kMaxEncodeBlocks))
        return "--blocks must be 0 to " + std::to_string(kMaxEncodeBlocks) + " (24 hours)";
    // The range is tested in negated form so that NaN, for which both comparisons are false, is
    // refused here and does not reach the integer cast in BlocksForSeconds.
    if (o.seconds && !(*o.seconds >= 0.0 && *o.seconds <= static_cast<double>(kMaxOutputSeconds)))
        return "--seconds must be 0 to " + std::to_string(kMaxOutputSeconds) + " (24 hours)";
    if (o.cwIdAt < 0) return "--cw-id-at must be 0 or more";
    return {};
}

void WarnAboutText(std::ostream& err, const std::string& text, const std::optional<std::string>& cwId) {
    if (text.empty())
        err << "quellmark-modem: warning: the text is empty: the frames carry only the " << kFramePadding
            << " padding spaces\n";
    if (const std::string silent = SilentCharacters(text); !silent.empty())
        err << "quellmark-modem: warning: the text holds characters that send no tones: " << silent << "; "
            << kAlphabetNote << '\n';
    if (cwId) {
        if (const std::string silent = SilentCharacters(*cwId); !silent.empty())
            err << "quellmark-modem: warning: --cw-id holds characters that send no tones: " << silent << "; "
                << kAlphabetNote << '\n';
    }
}

}  // namespace

// One final line ending may lie just beyond the bytes a transmission holds,
// so two more are read than can be sent.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::array<char, kTextCopySize + 1> bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // Both flags have to be read before fclose, after which the stream may not be used.
    const bool failed = std::ferror(file) != 0;
    const bool whole = std::feof(file) != 0;
    if (!standardInput) std::fclose(file);
    if (failed) {
        error = "cannot read the text file";
        return false;
    }
    text.assign(bytes.data(), got);
    // Strips an ending only where the end of the file was seen. A file that fills the whole array
    // does not show its end, but the cut below then takes off the last two bytes read in any case.
    if (whole && text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    else if (whole && text.ends_with('\n'))
        text.pop_back();
    if (text.size() > static_cast<std::size_t>(kTextCopySize - 1)) text.resize(kTextCopySize - 1);
    return true;
}

std::int64_t BlocksForSeconds(double seconds) {
    // One second is 11025 / 2048 = 5.38 blocks and becomes 6; 0 stays 0. The longest length, 86400
    // s, gives 465118, which equals kMaxEncodeBlocks, so both options share one limit.
    return static_cast<std::int64_t>(std::ceil(seconds * kDeviceSampleRate / kBlockSize));
}

int RunEncode(const EncodeOptions& options, std::ostream& err) {
    const std::string& out = options.outPath;
    if (const std::string problem = RangeProblem(options); !problem.empty()) return Fail(err, out, problem);
    // Without a text file, "-" stands in as the input; SameFile matches it with nothing, so the
    // comparison with the inputs drops out.
    if (const std::string problem = OutputProblem("--out", out, ".wav", {options.textFile.value_or("-")}); !problem.empty())
        return Fail(err, out, problem);
    std::int64_t blocks = kDefaultEncodeBlocks;
    if (options.blocks) blocks = *options.blocks;
    // Seconds take precedence if a caller sets both.
    if (options.seconds) blocks = BlocksForSeconds(*options.seconds);

    if (options.cwIdCallsign) {
        // The station refuses an identification without a callsign; the
        // line break of its warning is printed as a space.
        if (*options.cwIdCallsign == "NOCALL")
            return Fail(err, out, "not written: No Callsign ! Give your own callsign to --cw-id");
        // Feeds are numbered 0 to blocks - 1, so with 64 blocks a start at 63 still takes effect,
        // while 64 would never come up in the loop below. With 0 blocks any start is refused.
        if (options.cwIdAt >= blocks)
            return Fail(err, out,
                        "not written: --cw-id-at " + std::to_string(options.cwIdAt) +
                            " is not before the last of the " + std::to_string(blocks) + " blocks");
    }

    std::string text;
    if (options.text) text = *options.text;
    std::string error;
    if (options.textFile && !ReadTextFile(*options.textFile, text, error)) return Fail(err, *options.textFile, error);
    // Only what the transmit buffer holds is sent, and so looked at.
    if (text.size() > static_cast<std::size_t>(kTextCopySize - 1)) text.resize(kTextCopySize - 1);
    // Has to run before the padding is appended, as a padded text would no longer count as empty.
    WarnAboutText(err, text, options.cwIdCallsign);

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
    // Zero-filled, and written as it is for the primed buffers before the transmitter first fills
    // it.
    std::array<std::int16_t, kBlockSize> block{};
    for (int b = 0; b < kPrimedBuffers; ++b)
        if (!writer.Write(block.data(), kBlockSize, error)) return Fail(err, out, error);
    for (std::int64_t feed = 0; feed < blocks; ++feed) {
        if (TerminationPending()) return Fail(err, out, kInterruptedText);
        // Started before the same feed's block is filled, so a start at 0 precedes the first
        // transmitted block.
        if (options.cwIdCallsign && feed == options.cwIdAt) transmitter->StartCwId();
        transmitter->FillPlaybackBlock(block.data());
        if (!writer.Write(block.data(), kBlockSize, error)) return Fail(err, out, error);
    }
    if (!writer.Commit(error)) return Fail(err, out, error);
    return 0;
}

}  // namespace quellmark
