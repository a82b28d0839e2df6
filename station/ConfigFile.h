#pragma once
#include <string>
#include <string_view>

#include "station/StationConfig.h"

namespace quellmark {

inline constexpr std::string_view kConfigFileName = "QUORTONE.INI";

enum class ConfigReadStatus { Missing, Unreadable, Read };

struct ConfigReadResult {
    ConfigReadStatus status = ConfigReadStatus::Missing;
    int error = 0;  // errno of an unreadable file
};

// Reads the first two whitespace-separated tokens of the file into the
// callsign and the PTT port name. A token longer than its field is cut to the
// field and the rest of it skipped; a token that is not there leaves its
// field as it was. A file that cannot be read completely changes nothing.
ConfigReadResult ReadStationConfigFile(const std::string& path, StationConfig& config);

// Replaces the file with exactly `text`; false when it cannot be created or
// written.
bool WriteStationConfigFile(const std::string& path, std::string_view text);

}  // namespace quellmark
