/*
 * Builds the audio input, the audio output and the keying line from the options and the merged
 * radio settings, then answers for their rates and lost samples. The constructor picks each
 * backend through one function and keeps typed, non-owning pointers to the concrete audio devices;
 * a null pointer is how the figures know that a file stands in for the sound card. MakePtt takes
 * the same path as start-up, so a keying backend made at run time follows the same rules and is
 * handed the same modem line control.
 */
#include "program/StationDevices.h"

#include "io/AttenuatedOutput.h"
#include "io/BoundedPtt.h"
#include "io/NoPtt.h"
#include "io/hamlib/HamlibPtt.h"
#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "io/serial/ComPortName.h"
#include "io/serial/LinuxSerialLines.h"
#include "io/serial/SerialPtt.h"
#include "io/wavdevice/WavRecordPlayback.h"
#include "io/wavdevice/WavReplayCapture.h"

namespace quellmark {
namespace {

std::unique_ptr<AudioInputService> ChooseInput(const StationOptions& options, const StationRadio& radio) {
    if (!options.captureFile.empty()) return std::make_unique<WavReplayCapture>(options.captureFile.c_str());
    return std::make_unique<PortAudioCapture>(radio.inputDevice.c_str(),
                                              DeviceRate{radio.sound.deviceRate, radio.sound.capturePpm});
}

std::unique_ptr<AudioOutputService> ChooseOutput(const StationOptions& options, const StationRadio& radio,
                                                 FaultReport& faults) {
    if (!options.playbackFile.empty()) {
        return std::make_unique<WavRecordPlayback>(options.playbackFile.c_str(), faults);
    }
    return std::make_unique<PortAudioPlayback>(radio.outputDevice.c_str(),
                                               DeviceRate{radio.sound.deviceRate, radio.sound.playbackPpm});
}

// The saved device files behind COM1..COM4; one that cannot be mapped (the
// options and the settings file refuse those) keeps its default.
SerialPortMap PortMapOf(const StationRadio& radio) {
    SerialPortMap map;
    // The index pairs a port name with its saved path, so comPaths and kPttPortChoices must keep
    // the same order.
    for (std::size_t port = 0; port < radio.comPaths.size(); ++port) {
        map.Map(std::string(kPttPortChoices[port]).c_str(), radio.comPaths[port].c_str());
    }
    return map;
}

constexpr BoundedPtt::Limits kRigCallLimits{std::chrono::milliseconds(3000), std::chrono::milliseconds(1000)};

std::unique_ptr<PttLine> ChoosePtt(const StationRadio& radio, ModemLineControl& modemLines) {
    // Serial leaves the switch for the return below it, so a method value outside these cases
    // would be keyed as serial too.
    switch (radio.ptt.method) {
        case PttMethod::Cat:
        case PttMethod::Cm108:
            // A rig that stops answering holds a Hamlib call for seconds: the
            // window waits at most these limits for one.
            return std::make_unique<BoundedPtt>(std::make_unique<HamlibPtt>(radio.ptt), kRigCallLimits);
        case PttMethod::None:
            return std::make_unique<NoPtt>();
        case PttMethod::Serial:
            break;
    }
    // Each serial line keeps its own copy of the COM ports' files.
    return std::make_unique<SerialPtt>(std::make_unique<LinuxSerialLines>(PortMapOf(radio), modemLines));
}

}  // namespace

// Members are built in the order the header declares them, not the order written here. modemLines_
// must stay declared before ptt_, because ChoosePtt hands it on while ptt_ is being built; it is
// also destroyed after ptt_ for that reason.
StationDevices::StationDevices(const StationOptions& options, const StationRadio& radio, FaultReport& faults)
    : input_(ChooseInput(options, radio)),
      output_(ChooseOutput(options, radio, faults)),
      ptt_(ChoosePtt(radio, modemLines_)) {
    // A cast gives null when the backend is of the other kind, so at most one of soundCard_ and
    // replay_ is set. The pointers stay valid as long as input_ and output_ keep their objects.
    soundCard_ = dynamic_cast<const PortAudioCapture*>(input_.get());
    replay_ = dynamic_cast<const WavReplayCapture*>(input_.get());
    soundCardOut_ = dynamic_cast<const PortAudioPlayback*>(output_.get());
    const double txLevelDb = radio.sound.txLevelDb;
    // The wrapper refers to *output_, which is declared earlier and so outlives it. At 0 dB there
    // is no wrapper and Output() hands out the device itself; soundCardOut_ points at the real
    // device either way, so the playback rates do not depend on the level.
    if (txLevelDb > 0) attenuated_ = std::make_unique<AttenuatedOutput>(*output_, txLevelDb);
}

std::unique_ptr<PttLine> StationDevices::MakePtt(const StationRadio& radio) {
    return ChoosePtt(radio, modemLines_);
}

double StationDevices::CaptureDeviceRate() const { return soundCard_ ? soundCard_->DeviceSampleRate() : 0; }
double StationDevices::PlaybackDeviceRate() const { return soundCardOut_ ? soundCardOut_->DeviceSampleRate() : 0; }
double StationDevices::CaptureMeasuredRate() const { return soundCard_ ? soundCard_->Clock().MeasuredRate() : 0; }
double StationDevices::PlaybackMeasuredRate() const {
    return soundCardOut_ ? soundCardOut_->Clock().MeasuredRate() : 0;
}

std::uint64_t StationDevices::CaptureSamplesWithoutBuffer() const {
    // A replayed file can lose samples as well, so it is asked when there is no sound card.
    if (soundCard_ != nullptr) return soundCard_->DroppedSamples();
    return replay_ != nullptr ? replay_->DroppedSamples() : 0;
}

std::uint64_t StationDevices::CaptureOverflows() const { return soundCard_ ? soundCard_->InputOverflows() : 0; }

}  // namespace quellmark
