#pragma once
#include <CLI/CLI.hpp>

namespace quellmark {

// Registers the "simulate" subcommand.
void AddSimulateCommand(CLI::App& app);

}  // namespace quellmark
