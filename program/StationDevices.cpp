#include "program/StationDevices.h"

#include "io/NoPttLines.h"
#include "io/hamlib/HamlibPttLines.h"
#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "io/serial/LinuxSerialLines.h"
#include "io/wavdevice/WavRecordPlayback.h"
#include "io/wavdevice/WavReplayCapture.h"

namespace quellmark {
namespace {

std::unique_ptr<AudioInputService> ChooseInput(const StationOptions& options) {
    if (!options.captureFile.empty()) return std::make_unique<WavReplayCapture>(options.captureFile.c_str());
    return std::make_unique<PortAudioCapture>(options.inputDevice.c_str());
}

std::unique_ptr<AudioOutputService> ChooseOutput(const StationOptions& options) {
    if (!options.playbackFile.empty()) return std::make_unique<WavRecordPlayback>(options.playbackFile.c_str());
    return std::make_unique<PortAudioPlayback>(options.outputDevice.c_str());
}

std::unique_ptr<SerialLines> ChoosePtt(const PttSettings& ptt, const SerialPortMap& ports,
                                       ModemLineControl& modemLines) {
    switch (ptt.method) {
        case PttMethod::Cat:
        case PttMethod::Cm108:
            return std::make_unique<HamlibPttLines>(ptt);
        case PttMethod::None:
            return std::make_unique<NoPttLines>();
        case PttMethod::Serial:
            break;
    }
    return std::make_unique<LinuxSerialLines>(ports, modemLines);
}

}  // namespace

StationDevices::StationDevices(const StationOptions& options, const PttSettings& ptt)
    : ports_(options.ports),
      input_(ChooseInput(options)),
      output_(ChooseOutput(options)),
      serial_(ChoosePtt(ptt, ports_, modemLines_)) {
    soundCard_ = dynamic_cast<const PortAudioCapture*>(input_.get());
}

std::uint64_t StationDevices::CaptureSamplesWithoutBuffer() const {
    return soundCard_ ? soundCard_->DroppedSamples() : 0;
}

std::uint64_t StationDevices::CaptureOverflows() const { return soundCard_ ? soundCard_->InputOverflows() : 0; }

}  // namespace quellmark
