#pragma once
#include <CLI/CLI.hpp>

#include "tools/Stream.h"

namespace quellmark {

// What a parsed "stream" runs: standard input to standard output, or for a
// test of the command line alone, a stand-in.
using StreamRunner = int (*)(const StreamOptions&);

// Decodes standard input to standard output on the system clock.
int RunStreamOnStandardInput(const StreamOptions& options);

// Registers the "stream" subcommand: standard input to JSON lines.
void AddStreamCommand(CLI::App& app, StreamRunner run = RunStreamOnStandardInput);

}  // namespace quellmark
