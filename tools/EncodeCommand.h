#pragma once
#include <CLI/CLI.hpp>

#include <ostream>

#include "tools/Encode.h"

namespace quellmark {

// What a parsed "encode" runs: RunEncode, or for a test of the command line
// alone, a stand-in.
using EncodeRunner = int (*)(const EncodeOptions&, std::ostream&);

// Registers the "encode" subcommand.
void AddEncodeCommand(CLI::App& app, EncodeRunner run = RunEncode);

}  // namespace quellmark
