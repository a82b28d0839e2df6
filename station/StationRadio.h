#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "io/RadioSettings.h"
#include "station/SettingsFile.h"

namespace quellmark {

// The radio as the station keeps it in its settings file: the sound devices
// by name (empty: the system's default), the device file behind each of
// COM1..COM4, how the transmitter is keyed and the sound card's rate, level
// and clock corrections.
inline constexpr std::size_t kComPorts = 4;  // COM1..COM4

struct StationRadio {
    std::string inputDevice;
    std::string outputDevice;
    std::array<std::string, kComPorts> comPaths{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    RadioSettings radio;

    bool operator==(const StationRadio&) const = default;
};

// Reads the saved radio; a key missing or out of range gives its default
// (and the settings file's warning).
StationRadio ReadStationRadio(const SettingsFile& settings);

// Puts every radio key into the settings file in memory; Save() writes it.
// False, with nothing changed, when a name or path holds a line break.
bool WriteStationRadio(SettingsFile& settings, const StationRadio& radio);

// Whether the keying differs: method, rig, CM108 or a COM port's file.
bool KeyingDiffers(const StationRadio& a, const StationRadio& b);
// Whether the sound devices differ (these take effect at the next start).
bool SoundDiffers(const StationRadio& a, const StationRadio& b);

}  // namespace quellmark
