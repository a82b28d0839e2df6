#pragma once
#include <functional>
#include <string>

namespace quellmark {

class TForm1;
class Station;
class SettingsFile;

// Connects the window's "Receiver:" choice to the station: a change takes
// effect at the next block. With `settings`, the choice starts from the
// station's settings file ("receiver") and every change is saved there; a
// save that fails goes to `unsaved` with its reason.
void WireReceiverChoice(TForm1& form, Station& station, SettingsFile* settings,
                        std::function<void(const std::string&)> unsaved = {});

}  // namespace quellmark
