#pragma once
#include <string>
#include <string_view>

namespace quellmark {

// Where the station keeps QUORTONE.INI, its settings, its log and its
// recordings:
//   - the folder given with --station-dir DIR;
//   - else the working directory, when it holds QUORTONE.INI (a station
//     started from its own folder, as always);
//   - else the per-user folder $XDG_DATA_HOME/quellmark, by default
//     ~/.local/share/quellmark (a station started from the desktop or from
//     any other folder), created on first start.
struct StationFolderInputs {
    std::string_view stationDirOption;  // empty when not given
    std::string_view workingDirectory;
    bool workingDirectoryHasConfig = false;
    std::string_view xdgDataHome;  // the environment's value, possibly empty
    std::string_view home;         // $HOME, possibly empty
};

std::string ChooseStationFolder(const StationFolderInputs& inputs);

// Creates the folder (and its parents) when missing; empty on success, else
// the reason.
std::string PrepareStationFolder(const std::string& folder);

}  // namespace quellmark
