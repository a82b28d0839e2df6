#pragma once
#include <cstdint>
#include <memory>

#include "io/AudioService.h"
#include "io/PttSettings.h"
#include "io/serial/ModemLineControl.h"
#include "io/serial/SerialPortMap.h"
#include "program/StationOptions.h"

namespace quellmark {

class PortAudioCapture;

// The devices the station drives, as the options choose them: the sound card
// through PortAudio (the default devices unless named) or WAV files in its
// place, and what keys the transmitter: the Linux serial lines, a rig
// through Hamlib, or nothing (VOX).
class StationDevices {
public:
    StationDevices(const StationOptions& options, const PttSettings& ptt);
    StationDevices(const StationDevices&) = delete;
    StationDevices& operator=(const StationDevices&) = delete;

    AudioInputService& Input() { return *input_; }
    AudioOutputService& Output() { return *output_; }
    SerialLines& Serial() { return *serial_; }

    // Audio the sound card delivered while no buffer was queued, in samples,
    // and its input overflows; both 0 when capture replays a file.
    std::uint64_t CaptureSamplesWithoutBuffer() const;
    std::uint64_t CaptureOverflows() const;

private:
    SerialPortMap ports_;
    IoctlModemLines modemLines_;
    std::unique_ptr<AudioInputService> input_;
    const PortAudioCapture* soundCard_ = nullptr;
    std::unique_ptr<AudioOutputService> output_;
    std::unique_ptr<SerialLines> serial_;
};

}  // namespace quellmark
