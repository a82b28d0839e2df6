// The station's reader of recordings (File > Open recording...): any bytes
// as a file, read block by block to its end.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInput.h"
#include "station/operating/RecordingReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quellmark::fuzz::ScratchDir dir;
    if (!dir.Ready()) return 0;
    quellmark::RecordingReader reader;
    if (!reader.Open(dir.Write("recording.wav", data, size)).empty()) return 0;
    std::array<std::int16_t, quellmark::kBlockSize> block{};
    // A bound, so that a header claiming a huge length cannot make a hang of it.
    for (int blocks = 0; blocks < 4096 && reader.Next(block); ++blocks) {
    }
    return 0;
}
