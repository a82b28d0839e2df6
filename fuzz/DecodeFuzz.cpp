// The decode path from the file up: libsndfile's reading of any format, the
// conversion to 16-bit mono at 11025 samples/s, the receive chain and the
// PNG pictures. Built twice: with the standard receiver, and with
// QUELLMARK_FUZZ_ENHANCED with the enhanced one (every technique on).
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz/FuzzInput.h"
#include "tools/Decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quellmark::fuzz::ScratchDir dir;
    if (!dir.Ready()) return 0;
    quellmark::DecodeOptions options;
    options.inPath = dir.Write("input.wav", data, size);
    options.json = true;
#ifdef QUELLMARK_FUZZ_ENHANCED
    options.receiver = quellmark::ReceiverChoice::Enhanced;
#endif
    options.waterfallPath = dir / "waterfall.png";
    options.symbolsPath = dir / "symbols.png";
    // The first byte also picks a channel, so that both paths of the
    // conversion are taken.
    if (size > 0 && data[0] % 3 == 1) options.channel = quellmark::ChannelChoice::Left;
    if (size > 0 && data[0] % 3 == 2) options.channel = quellmark::ChannelChoice::Right;
    std::ostringstream out;
    std::ostringstream err;
    quellmark::RunDecode(options, out, err);
    return 0;
}
