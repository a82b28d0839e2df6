#pragma once
#include <cstdint>
#include <memory>

#include "io/AudioService.h"
#include "io/FaultReport.h"
#include "io/SwitchablePttLine.h"
#include "io/serial/ModemLineControl.h"
#include "program/StationOptions.h"
#include "io/radio/StationRadio.h"

namespace quellmark {

class PortAudioCapture;
class PortAudioPlayback;
class WavReplayCapture;

// The devices the station drives, as the radio settings for this run choose
// them: the sound card through PortAudio (the default devices unless named)
// or the options' WAV files in its place, and what keys the transmitter: the
// Linux serial lines, a rig through Hamlib, or nothing (VOX).
class StationDevices {
public:
    // A recording's write failures (a full disk) are reported to `faults`.
    StationDevices(const StationOptions& options, const StationRadio& radio, FaultReport& faults);
    StationDevices(const StationDevices&) = delete;
    StationDevices& operator=(const StationDevices&) = delete;

    AudioInputService& Input() { return *input_; }
    AudioOutputService& Output() { return attenuated_ ? *attenuated_ : *output_; }
    // The keying line, whose backend the radio settings replace at run time,
    // and what makes a backend for a radio's settings.
    SwitchablePttLine& Ptt() { return ptt_; }
    std::unique_ptr<PttLine> MakePtt(const StationRadio& radio);

    // Audio the sound card (or the replayed file) delivered while no buffer
    // was queued, in samples, and the sound card's input overflows (0 when
    // capture replays a file).
    std::uint64_t CaptureSamplesWithoutBuffer() const;
    std::uint64_t CaptureOverflows() const;
    // The sound card's rates: opened at (0 before opening or for a file) and
    // measured against the system clock (0 until measured), per direction.
    double CaptureDeviceRate() const;
    double PlaybackDeviceRate() const;
    double CaptureMeasuredRate() const;
    double PlaybackMeasuredRate() const;

private:
    IoctlModemLines modemLines_;
    std::unique_ptr<AudioInputService> input_;
    const PortAudioCapture* soundCard_ = nullptr;
    const WavReplayCapture* replay_ = nullptr;
    std::unique_ptr<AudioOutputService> output_;
    const PortAudioPlayback* soundCardOut_ = nullptr;
    std::unique_ptr<AudioOutputService> attenuated_;  // only below 0 dB
    SwitchablePttLine ptt_;
};

}  // namespace quellmark
