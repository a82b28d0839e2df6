#pragma once
#include <memory>

#include "io/AudioService.h"
#include "io/serial/ModemLineControl.h"
#include "io/serial/SerialPortMap.h"
#include "station/window/StationOptions.h"

namespace quellmark {

// The devices the station drives, as the options choose them: the sound card
// through PortAudio (the default devices unless named) or WAV files in its
// place, and the Linux serial lines for PTT.
class StationDevices {
public:
    explicit StationDevices(const StationOptions& options);
    StationDevices(const StationDevices&) = delete;
    StationDevices& operator=(const StationDevices&) = delete;

    AudioInputService& Input() { return *input_; }
    AudioOutputService& Output() { return *output_; }
    SerialLines& Serial() { return *serial_; }

private:
    SerialPortMap ports_;
    IoctlModemLines modemLines_;
    std::unique_ptr<AudioInputService> input_;
    std::unique_ptr<AudioOutputService> output_;
    std::unique_ptr<SerialLines> serial_;
};

}  // namespace quellmark
