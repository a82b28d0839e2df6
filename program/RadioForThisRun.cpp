/*
 * Merges the saved radio with one run's command line into a copy, so the saved settings stay
 * untouched. Each audio direction goes one of two ways: a saved device name that nothing overrides
 * is checked against the device list, otherwise the option's name is taken, even when empty. COM
 * paths and the other radio overrides follow. NamesSavedDevice asks the same two questions as the
 * merge, so its answer tells a caller whether the list will be looked at.
 */
#include "program/RadioForThisRun.h"

#include "io/serial/ComPortName.h"
#include "program/DeviceChoice.h"
#include "station/SettingsFile.h"

namespace quellmark {
namespace {

bool InputFromSavedName(const StationRadio& saved, const StationOptions& options) {
    // A capture file counts as an override as well: the sound card's input is not used then, so a
    // saved device that has gone deserves no warning.
    return !saved.inputDevice.empty() && options.inputDevice.empty() && options.captureFile.empty();
}

bool OutputFromSavedName(const StationRadio& saved, const StationOptions& options) {
    return !saved.outputDevice.empty() && options.outputDevice.empty() && options.playbackFile.empty();
}

void CheckSaved(AudioDirection direction, std::string& name, const std::vector<AudioDeviceEntry>* devices,
                const std::function<void(const std::string&)>& warn) {
    std::string reason;
    // Without a list nothing can be checked, and the saved name is kept as it stands.
    if (devices == nullptr || CheckDeviceChoice(direction, name, *devices, reason)) return;
    warn("the sound device saved in " + std::string(kSettingsFileName) + " is not there now, " + reason +
         "; using the system's default " + (direction == AudioDirection::Input ? "input" : "output") +
         " for this run (choose another in Radio...)");
    // An empty name means the system's default. This clears the caller's copy, not the saved
    // radio.
    name.clear();
}

}  // namespace

bool NamesSavedDevice(const StationRadio& saved, const StationOptions& options) {
    return InputFromSavedName(saved, options) || OutputFromSavedName(saved, options);
}

StationRadio RadioForThisRun(const StationRadio& saved, const StationOptions& options,
                             const std::vector<AudioDeviceEntry>* devices,
                             const std::function<void(const std::string&)>& warn) {
    StationRadio radio = saved;
    if (InputFromSavedName(saved, options)) {
        CheckSaved(AudioDirection::Input, radio.inputDevice, devices, warn);
    } else {
        // With a capture file, or with no name on either side, this leaves the name empty.
        radio.inputDevice = options.inputDevice;
    }
    if (OutputFromSavedName(saved, options)) {
        CheckSaved(AudioDirection::Output, radio.outputDevice, devices, warn);
    } else {
        radio.outputDevice = options.outputDevice;
    }
    for (std::size_t port = 0; port < radio.comPaths.size(); ++port) {
        const std::string name(kPttPortChoices[port]);
        // Only ports given with --com are replaced; copying all four would put the map's defaults
        // over saved paths.
        if (options.comGiven[port]) radio.comPaths[port] = options.ports.PathOf(name.c_str());
    }
    options.radio.ApplyTo(radio);
    return radio;
}

}  // namespace quellmark
