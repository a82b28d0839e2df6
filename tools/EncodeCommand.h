#pragma once
#include <CLI/CLI.hpp>

namespace quellmark {

// Registers the "encode" subcommand.
void AddEncodeCommand(CLI::App& app);

}  // namespace quellmark
