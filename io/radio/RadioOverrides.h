#pragma once
#include <optional>
#include <string>

#include "io/radio/StationRadio.h"

namespace quellmark {

// Radio settings given on the command line. Each one given overrides the
// saved setting for this run only; the others keep theirs.
struct RadioOverrides {
    std::optional<PttMethod> ptt;
    std::optional<int> rigModel;
    std::optional<std::string> rigPort;
    std::optional<int> rigBaud;
    std::optional<std::string> cm108Device;
    std::optional<int> cm108Gpio;
    std::optional<int> deviceRate;    // samples/s the sound card is opened at
    std::optional<double> txLevelDb;  // attenuation after synthesis

    void ApplyTo(PttSettings& settings) const {
        if (ptt) settings.method = *ptt;
        if (rigModel) settings.rigModel = *rigModel;
        if (rigPort) settings.rigPort = *rigPort;
        if (rigBaud) settings.rigBaud = *rigBaud;
        if (cm108Device) settings.cm108Device = *cm108Device;
        if (cm108Gpio) settings.cm108Gpio = *cm108Gpio;
    }
    void ApplyTo(StationRadio& radio) const {
        ApplyTo(radio.ptt);
        if (deviceRate) radio.sound.deviceRate = *deviceRate;
        if (txLevelDb) radio.sound.txLevelDb = *txLevelDb;
    }
};

}  // namespace quellmark
