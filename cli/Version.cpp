/*
 * Supplies the program's version text from the QUELLMARK_VERSION macro at compile time.
 */
#include "cli/Version.h"

namespace quellmark {

std::string VersionLine(const std::string& program) { return program + " " + QUELLMARK_VERSION; }

std::string VersionNumber() { return QUELLMARK_VERSION; }

}  // namespace quellmark
