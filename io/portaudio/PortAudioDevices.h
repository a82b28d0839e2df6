#pragma once
#include <array>
#include <string>
#include <vector>

namespace quellmark {

enum class AudioDirection { Input, Output };

// "input" or "output", for messages.
inline const char* DirectionWord(AudioDirection direction) {
    return direction == AudioDirection::Input ? "input" : "output";
}

using DeviceError = std::array<char, 320>;

// Index of the device with exactly this name that can record (Input) or play
// (Output); an empty name means the system's default device. Returns -1 and
// writes the reason when there is no such device. PortAudio must be
// initialised (a PortAudioSession alive).
int FindAudioDevice(AudioDirection direction, const char* name, DeviceError& reason);

struct AudioDeviceEntry {
    std::string name;
    std::string hostApi;
    int inputChannels = 0;
    int outputChannels = 0;
    bool defaultInput = false;
    bool defaultOutput = false;
};

// Every device PortAudio knows of, in its own order. False with a reason when
// PortAudio cannot be initialised.
bool ListAudioDevices(std::vector<AudioDeviceEntry>& devices, std::string& reason);

// Validates a device choice at start-up, before any service opens it.
bool AudioDeviceExists(AudioDirection direction, const char* name, std::string& reason);

}  // namespace quellmark
