#pragma once
#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "io/audiofile/AudioReader.h"

namespace quellmark {

inline constexpr int kExitBadInput = 2;

// Parses and runs the selected subcommand. Help goes to standard output with
// status 0; a parse error is one line on standard error with status 2; a
// subcommand reports its own status through CLI::RuntimeError.
int RunCommandLine(CLI::App& app, int argc, char** argv);

// Adds --channel left|right, which picks one channel of a recording of two
// or more instead of mixing them.
void AddChannelOption(CLI::App& command, ChannelChoice& choice);

// "--tolerance HZ": how far off frequency the enhanced receiver looks for a
// signal; ToleranceProblem says what is wrong with a value (empty: nothing).
void AddToleranceOption(CLI::App& command, int& hz);
std::string ToleranceProblem(int hz);

// Writes the one line of a refusal, naming the file it is about, and returns
// the bad-input status.
int Fail(std::ostream& err, const std::string& file, const std::string& problem);

// Subcommands take unknown arguments as extras so that the refusal can name
// the file the command was about; this throws the bad-input status if any
// were given.
void RejectExtras(const CLI::App& command, const std::string& file);

// --expect MYCALL,DXCALL[,DXGRID] for the enhanced receiver's copies of the
// other station's expected messages; `listed` says where the command shows
// them. Two or three names: CheckExpectCount refuses any other count in plain
// words (CLI11's own count check speaks of "At least 2 required").
void AddExpectOption(CLI::App& command, std::vector<std::string>& expect, const std::string& listed);
void CheckExpectCount(const std::vector<std::string>& expect);

}  // namespace quellmark
