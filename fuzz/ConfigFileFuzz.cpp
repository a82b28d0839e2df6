// The station's reader of QUORTONE.INI.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzInput.h"
#include "station/ConfigFile.h"

// Passes the input through a real file in a scratch directory, which is removed on return; without
// that directory nothing is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quellmark::fuzz::ScratchDir dir;
    if (!dir.Ready()) return 0;
    quellmark::StationConfig config;
    quellmark::ReadStationConfigFile(dir.Write("QUORTONE.INI", data, size), config);
    return 0;
}
