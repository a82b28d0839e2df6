/*
 * Picks the station's folder from inputs the caller has already gathered, then makes sure that
 * folder exists. Choosing only builds a path and leaves the disk alone.
 */
#include "station/StationFolder.h"

#include <filesystem>

namespace quellmark {

std::string ChooseStationFolder(const StationFolderInputs& inputs) {
    if (!inputs.stationDirOption.empty()) return std::string(inputs.stationDirOption);
    if (inputs.workingDirectoryHasConfig) return std::string(inputs.workingDirectory);
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory
    // rules say.
    std::filesystem::path base;
    // With xdgDataHome "/data" the result is "/data/quellmark"; with "data" and home "/home/op" it
    // is "/home/op/.local/share/quellmark".
    if (!inputs.xdgDataHome.empty() && inputs.xdgDataHome.front() == '/') {
        base = inputs.xdgDataHome;
    } else if (!inputs.home.empty()) {
        base = std::filesystem::path(inputs.home) / ".local" / "share";
    } else {
        return std::string(inputs.workingDirectory);  // nowhere else to go
    }
    return (base / "quellmark").string();
}

std::string PrepareStationFolder(const std::string& folder) {
    std::error_code error;
    // A folder that already exists is no error here, so repeated starts succeed; the error_code
    // form turns a failure into returned text instead of an exception.
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create the station folder " + folder + ": " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return folder + " is not a folder";
    return {};
}

}  // namespace quellmark
