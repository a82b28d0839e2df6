#pragma once
#include <string>
#include <vector>

#include "station/SettingsFile.h"
#include "tests/support/TempDirectory.h"

namespace quellmark::fakes {

// A settings file in a folder of its own that keeps every warning it gives.
struct SettingsRig {
    TempDirectory dir;
    std::vector<std::string> warnings;
    SettingsFile settings{dir.File("quellmark.conf"), [this](const std::string& w) { warnings.push_back(w); }};
};

}  // namespace quellmark::fakes
