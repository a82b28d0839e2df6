#include <CLI/CLI.hpp>

#include "tools/CommandLine.h"
#include "tools/DecodeCommand.h"
#include "tools/EncodeCommand.h"
#include "tools/Interruption.h"
#include "tools/SimulateCommand.h"
#include "tools/StreamCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Quellmark command-line modem: encode text to audio, decode audio to text"};
    quellmark::AddEncodeCommand(app);
    quellmark::AddDecodeCommand(app);
    quellmark::AddSimulateCommand(app);
    quellmark::AddStreamCommand(app);
    // A signal that stops a run is delivered when this goes, after the run
    // has removed its temporary outputs.
    const quellmark::HeldTerminationSignals held;
    return quellmark::RunCommandLine(app, argc, argv);
}
