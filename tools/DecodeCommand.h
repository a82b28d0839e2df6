#pragma once
#include <CLI/CLI.hpp>

namespace quellmark {

// Registers the "decode" subcommand.
void AddDecodeCommand(CLI::App& app);

}  // namespace quellmark
