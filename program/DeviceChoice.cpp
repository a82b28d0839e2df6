/*
 * Validates a device name for one direction and prints the device list and the advice for a
 * machine without devices. A device counts for a direction when it has channels there, and the
 * check, the refusal text and the listing share that test through ChannelsFor, so a name shown for
 * a direction is one the check accepts.
 */
#include "program/DeviceChoice.h"

#include <ostream>

namespace quellmark {
namespace {

int ChannelsFor(AudioDirection direction, const AudioDeviceEntry& device) {
    return direction == AudioDirection::Input ? device.inputChannels : device.outputChannels;
}

bool IsDefault(AudioDirection direction, const AudioDeviceEntry& device) {
    return direction == AudioDirection::Input ? device.defaultInput : device.defaultOutput;
}

// Devices mic and line give "mic", "line" in quotes; with no device usable in this direction the
// result is the bare word none.
std::string NamesFor(AudioDirection direction, const std::vector<AudioDeviceEntry>& devices) {
    std::string names;
    for (const AudioDeviceEntry& device : devices) {
        if (ChannelsFor(direction, device) <= 0) continue;
        if (!names.empty()) names += ", ";
        names += '"' + device.name + '"';
    }
    return names.empty() ? "none" : names;
}

}  // namespace

bool CheckDeviceChoice(AudioDirection direction, const std::string& name,
                       const std::vector<AudioDeviceEntry>& devices, std::string& reason) {
    if (name.empty()) return true;
    for (const AudioDeviceEntry& device : devices) {
        // The match is exact, case included. A playback-only device fails for Input even under the
        // right name, and the search goes on because a later entry may carry the same name.
        if (device.name == name && ChannelsFor(direction, device) > 0) return true;
    }
    reason = std::string("no audio ") + DirectionWord(direction) + " device named \"" + name +
             "\"; the " + DirectionWord(direction) + " devices are: " + NamesFor(direction, devices);
    if (devices.empty()) reason += "; " + SoundServerAdvice();
    return false;
}

std::string SoundServerAdvice() {
    return "start the sound server (PulseAudio: pulseaudio --start; PipeWire: systemctl --user start "
           "pipewire-pulse), check that a sound card is present and that this user may open it (group audio), or "
           "run on WAV files with --capture-file and --playback-file";
}

void ExplainMissingDevices(const std::vector<AudioDeviceEntry>& devices, std::ostream& err) {
    if (!devices.empty()) return;
    err << "quellmark: no audio devices found: no sound server answered and no sound card could be opened; "
        << SoundServerAdvice() << '\n';
}

void PrintDeviceList(const std::vector<AudioDeviceEntry>& devices, std::ostream& out) {
    for (AudioDirection direction : {AudioDirection::Input, AudioDirection::Output}) {
        out << (direction == AudioDirection::Input ? "Input devices:\n" : "Output devices:\n");
        bool any = false;
        for (const AudioDeviceEntry& device : devices) {
            // A device with channels both ways is listed under both headings, each time with that
            // direction's default mark.
            if (ChannelsFor(direction, device) <= 0) continue;
            any = true;
            out << "  " << device.name;
            if (!device.hostApi.empty()) out << "  [" << device.hostApi << ']';
            if (IsDefault(direction, device)) out << "  (default)";
            out << '\n';
        }
        if (!any) out << "  (none)\n";
    }
}

}  // namespace quellmark
