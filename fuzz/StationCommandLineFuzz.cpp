// The station program's option parser (it looks at no device or file).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "program/StationOptions.h"

// Splits the input at zero bytes into arguments and parses them, with the parser's output going to
// string streams.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = quellmark::fuzz::Arguments("quellmark", data, size);
    std::vector<const char*> argv;
    // These pointers borrow from args, which must stay unchanged until parsing ends; input bytes
    // a, 0, b give three entries.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    quellmark::StationOptions options;
    std::ostringstream out;
    std::ostringstream err;
    quellmark::ParseStationOptions(static_cast<int>(argv.size()), argv.data(), options, out, err);
    return 0;
}
