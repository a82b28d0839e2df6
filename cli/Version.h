#pragma once
#include <string>

namespace quellmark {

// "NAME VERSION", the version being the build's.
std::string VersionLine(const std::string& program);
// The build's version alone ("0.1.0").
std::string VersionNumber();

}  // namespace quellmark
