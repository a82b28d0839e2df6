#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "station/StationConfig.h"

namespace quellmark {

inline constexpr std::string_view kConfigFileName = "QUORTONE.INI";

// The reader looks at no more than this much of the file: the two tokens it
// wants are short, and a huge or endless file must not hold up the start.
inline constexpr std::size_t kConfigReadLimit = 64 * 1024;

enum class ConfigReadStatus { Missing, Unreadable, NotRegularFile, Read };

struct ConfigReadResult {
    ConfigReadStatus status = ConfigReadStatus::Missing;
    int error = 0;  // errno of an unreadable file
};

// Reads the first two whitespace-separated tokens of the file into the
// callsign and the PTT port name. A token longer than its field is cut to the
// field and the rest of it skipped; a token that is not there leaves its
// field as it was. Only the first kConfigReadLimit bytes count. Anything but
// a regular file (a FIFO, a device, a directory) is refused without waiting
// on it. A file that cannot be read completely changes nothing.
ConfigReadResult ReadStationConfigFile(const std::string& path, StationConfig& config);

// The operator's message for a read that failed: the file's name and the
// system's reason, or that the name is not a regular file.
std::string CannotReadConfigMessage(const ConfigReadResult& result);

// Replaces the file with exactly `text`, atomically (see ReplaceFileContents).
// Returns why it could not, or nothing.
std::string WriteStationConfigFile(const std::string& path, std::string_view text);

}  // namespace quellmark
