#pragma once
#include <functional>
#include <vector>

#include "station/window/RadioSettingsDialog.h"

namespace quellmark {

class TForm1;

// What the radio settings dialog shows besides the settings: the sound
// devices there are (asked each time it opens), Hamlib's rigs and the sound
// card's clocks.
struct RadioDialogSources {
    std::function<std::vector<SoundDeviceChoice>()> devices;
    std::vector<RigChoice> rigs;
    std::function<SoundCardClocks()> clocks;
};

// Puts "Radio..." on the menu bar right after "Set Up", enabled while Set Up
// is (not while transmitting); it opens the radio settings dialog.
void AddRadioSettings(TForm1& form, RadioSetup& setup, RadioDialogSources sources);

}  // namespace quellmark
