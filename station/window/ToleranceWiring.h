#pragma once
#include <functional>
#include <string>

namespace quellmark {

class OperatingPanel;
class Station;
class SettingsFile;

// Connects the panel's frequency tolerance to the station's receivers: a
// change takes effect at the next block. With `settings`, it starts from the
// station's settings file ("tolerance_hz") and every change is saved there;
// a save that fails goes to `unsaved` with its reason.
void WireTolerance(OperatingPanel& panel, Station& station, SettingsFile* settings,
                   std::function<void(const std::string&)> unsaved = {});

}  // namespace quellmark
