// The command line of quellmark-modem: CLI11 with the tool's options, checks
// and refusals. The commands themselves are stand-ins, so that no input can
// make the fuzzer write files where it names them.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "tools/CommandLine.h"
#include "tools/DecodeCommand.h"
#include "tools/EncodeCommand.h"
#include "tools/SimulateCommand.h"
#include "tools/StreamCommand.h"

namespace {

int EncodeStandIn(const quellmark::EncodeOptions&, std::ostream&) { return 0; }
int DecodeStandIn(const quellmark::DecodeOptions&, std::ostream&, std::ostream&) { return 0; }
int SimulateStandIn(const quellmark::SimulateOptions&, std::ostream&) { return 0; }
int StreamStandIn(const quellmark::StreamOptions&) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = quellmark::fuzz::Arguments("quellmark-modem", data, size);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    CLI::App app{"Quellmark command-line modem"};
    quellmark::AddEncodeCommand(app, EncodeStandIn);
    quellmark::AddDecodeCommand(app, DecodeStandIn);
    quellmark::AddSimulateCommand(app, SimulateStandIn);
    quellmark::AddStreamCommand(app, StreamStandIn);
    quellmark::RunCommandLine(app, static_cast<int>(args.size()), argv.data());
    return 0;
}
