#pragma once
#include <CLI/CLI.hpp>

#include <ostream>

#include "tools/Decode.h"

namespace quellmark {

// What a parsed "decode" runs: RunDecode, or for a test of the command line
// alone, a stand-in.
using DecodeRunner = int (*)(const DecodeOptions&, std::ostream&, std::ostream&);

// Registers the "decode" subcommand.
void AddDecodeCommand(CLI::App& app, DecodeRunner run = RunDecode);

}  // namespace quellmark
