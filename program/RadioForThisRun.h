#pragma once
#include <functional>
#include <string>
#include <vector>

#include "io/portaudio/PortAudioDevices.h"
#include "program/StationOptions.h"
#include "station/SavedRadio.h"

namespace quellmark {

// The saved radio with this run's command line on top: each option given
// overrides its setting for this run only. A saved sound device that is not
// among `devices` (PortAudio's list; null when it could not be read) now is
// replaced by the system's default for this run (the file keeps it), and
// `warn` gets one sentence naming it and the devices there are.
StationRadio RadioForThisRun(const StationRadio& saved, const StationOptions& options,
                             const std::vector<AudioDeviceEntry>* devices,
                             const std::function<void(const std::string&)>& warn);

// Whether the saved radio names a sound device the command line does not
// override, so that PortAudio's list is needed to check it.
bool NamesSavedDevice(const StationRadio& saved, const StationOptions& options);

}  // namespace quellmark
