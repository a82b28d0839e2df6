#pragma once
#include <CLI/CLI.hpp>

#include <ostream>

#include "tools/Simulate.h"

namespace quellmark {

// What a parsed "simulate" runs: RunSimulate, or for a test of the command line
// alone, a stand-in.
using SimulateRunner = int (*)(const SimulateOptions&, std::ostream&);

// Registers the "simulate" subcommand.
void AddSimulateCommand(CLI::App& app, SimulateRunner run = RunSimulate);

}  // namespace quellmark
