#pragma once
#include <functional>
#include <string>

namespace quellmark {

class OperatingLoop;
class OperatingPanel;
class SettingsFile;
class TForm1;

// Puts the operating panel to the right of the designed controls (which
// keep their places) and grows the window to hold it.
OperatingPanel& AddOperatingPanel(TForm1& form);

// Connects the panel's controls, File > Open recording..., a 10 ms tick and
// the operator's activity (keys and clicks in the transmit buffer, every
// button) to the loop ("Tx ON"/"Tx OFF" is given to WireStation). A
// changed choice is saved to the settings file; a save that fails goes to
// `unsaved` with its reason.
void WireOperating(TForm1& form, OperatingPanel& panel, OperatingLoop& loop, SettingsFile& settings,
                   const std::string& recordingsFolder, std::function<void(const std::string&)> unsaved);

}  // namespace quellmark
