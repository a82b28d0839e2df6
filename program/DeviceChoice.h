#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "io/portaudio/PortAudioDevices.h"

namespace quellmark {

// Checks a device name from the command line against the devices PortAudio
// lists. An empty name (the system default) is always accepted: a station
// without a default device starts and reports the device missing itself. An
// unknown name, or one without channels in that direction, is refused with a
// reason that names it and lists the devices there are.
bool CheckDeviceChoice(AudioDirection direction, const std::string& name,
                       const std::vector<AudioDeviceEntry>& devices, std::string& reason);

// The listing --list-devices prints: input devices, then output devices, one
// name a line, the system defaults marked.
void PrintDeviceList(const std::vector<AudioDeviceEntry>& devices, std::ostream& out);

// How to get devices when PortAudio lists none or cannot start: most often no
// sound server is running (PulseAudio or PipeWire), or the user may not open
// the sound card. One sentence, for the end of an error line.
std::string SoundServerAdvice();

// After an empty listing, one line on `err` that says no device was found and
// what to do about it. Nothing when there are devices.
void ExplainMissingDevices(const std::vector<AudioDeviceEntry>& devices, std::ostream& err);

}  // namespace quellmark
