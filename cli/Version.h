#pragma once
#include <string>

namespace quellmark {

// "NAME VERSION", the version being the build's.
std::string VersionLine(const std::string& program);

}  // namespace quellmark
