#pragma once
#include <filesystem>
#include <string>

namespace quellmark {

// The folder of the program's installed data (its help page): the one that
// lies where the install layout puts it relative to the program's own folder
// (bin/../share/quellmark), so that an installed program finds it under any
// prefix. The build puts a copy of the page at the same place relative to
// the program it builds, so the program in the build tree finds it too.
std::string ProgramDataDirectory(const std::filesystem::path& programFile);

// The running program's own file with links resolved, or an empty path when
// the system does not tell.
std::filesystem::path RunningProgramFile();

}  // namespace quellmark
