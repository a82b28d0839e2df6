#include "program/StationDevices.h"

#include "io/AttenuatedOutput.h"
#include "io/NoPttLines.h"
#include "io/hamlib/HamlibPttLines.h"
#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "io/serial/LinuxSerialLines.h"
#include "io/wavdevice/WavRecordPlayback.h"
#include "io/wavdevice/WavReplayCapture.h"

namespace quellmark {
namespace {

std::unique_ptr<AudioInputService> ChooseInput(const StationOptions& options, const SoundCardSettings& sound) {
    if (!options.captureFile.empty()) return std::make_unique<WavReplayCapture>(options.captureFile.c_str());
    return std::make_unique<PortAudioCapture>(options.inputDevice.c_str(),
                                              DeviceRate{sound.deviceRate, sound.capturePpm});
}

std::unique_ptr<AudioOutputService> ChooseOutput(const StationOptions& options, const SoundCardSettings& sound) {
    if (!options.playbackFile.empty()) return std::make_unique<WavRecordPlayback>(options.playbackFile.c_str());
    return std::make_unique<PortAudioPlayback>(options.outputDevice.c_str(),
                                               DeviceRate{sound.deviceRate, sound.playbackPpm});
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

StationDevices::StationDevices(const StationOptions& options, const RadioSettings& radio)
    : ports_(options.ports),
      input_(ChooseInput(options, radio.sound)),
      output_(ChooseOutput(options, radio.sound)),
      serial_(ChoosePtt(radio.ptt, ports_, modemLines_)) {
    soundCard_ = dynamic_cast<const PortAudioCapture*>(input_.get());
    soundCardOut_ = dynamic_cast<const PortAudioPlayback*>(output_.get());
    if (radio.sound.txLevelDb > 0) attenuated_ = std::make_unique<AttenuatedOutput>(*output_, radio.sound.txLevelDb);
}

double StationDevices::CaptureDeviceRate() const { return soundCard_ ? soundCard_->DeviceSampleRate() : 0; }
double StationDevices::PlaybackDeviceRate() const { return soundCardOut_ ? soundCardOut_->DeviceSampleRate() : 0; }
double StationDevices::CaptureMeasuredRate() const { return soundCard_ ? soundCard_->Clock().MeasuredRate() : 0; }
double StationDevices::PlaybackMeasuredRate() const {
    return soundCardOut_ ? soundCardOut_->Clock().MeasuredRate() : 0;
}

std::uint64_t StationDevices::CaptureSamplesWithoutBuffer() const {
    return soundCard_ ? soundCard_->DroppedSamples() : 0;
}

std::uint64_t StationDevices::CaptureOverflows() const { return soundCard_ ? soundCard_->InputOverflows() : 0; }

}  // namespace quellmark
