#include "program/ProgramData.h"

#include <system_error>

namespace quellmark {

std::string ProgramDataDirectory(const std::filesystem::path& programFile) {
    if (programFile.empty()) return {};
    // QUELLMARK_DATA_FROM_PROGRAM_DIR is the data folder relative to the
    // program's folder, from the install directories the build was
    // configured with.
    return (programFile.parent_path() / QUELLMARK_DATA_FROM_PROGRAM_DIR).lexically_normal().string();
}

std::filesystem::path RunningProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return file;
}

}  // namespace quellmark
