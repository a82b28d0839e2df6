#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "io/radio/PttSettings.h"
#include "io/radio/SoundCardSettings.h"

namespace quellmark {

// The serial ports Set Up can choose for keying: COM1..COM4.
inline constexpr std::size_t kComPortCount = 4;

// The radio, as plain data: the sound devices by name (empty: the system's
// default), the device file behind each of COM1..COM4, how the transmitter
// is keyed and the sound card's rate, level and clock corrections. The
// settings file, the command line and the radio settings dialog fill it in;
// the devices and the keying line are made from it.
struct StationRadio {
    std::string inputDevice;
    std::string outputDevice;
    std::array<std::string, kComPortCount> comPaths{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    PttSettings ptt;
    SoundCardSettings sound;

    bool operator==(const StationRadio&) const = default;
};

// Whether the keying differs: method, rig, CM108 or a COM port's file.
inline bool KeyingDiffers(const StationRadio& a, const StationRadio& b) {
    return a.ptt != b.ptt || a.comPaths != b.comPaths;
}

// Whether the sound devices differ (these take effect at the next start).
inline bool SoundDiffers(const StationRadio& a, const StationRadio& b) {
    return a.inputDevice != b.inputDevice || a.outputDevice != b.outputDevice || a.sound != b.sound;
}

}  // namespace quellmark
