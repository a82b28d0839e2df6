/*
 * Maps the radio's settings to and from their keys in the settings file. Reading takes each value
 * or its default from the in-memory settings; writing first checks the free text and then sets the
 * keys, so a refused radio leaves the settings untouched. A field added to one direction needs its
 * counterpart in the other.
 */
#include "station/SavedRadio.h"

#include "station/StationSettingKeys.h"

namespace quellmark {

StationRadio ReadStationRadio(const SettingsFile& settings) {
    StationRadio saved;
    saved.inputDevice = settings.Get(settings::kInputDevice);
    saved.outputDevice = settings.Get(settings::kOutputDevice);
    // The index pairs each path with its own key, so kComPaths has to hold at least as many
    // entries as comPaths.
    for (std::size_t port = 0; port < saved.comPaths.size(); ++port) {
        saved.comPaths[port] = settings.Get(settings::kComPaths[port]);
    }
    PttSettings& ptt = saved.ptt;
    // A text setting is returned without a check of its words, so an unknown method name is caught
    // here and becomes Serial.
    ptt.method = PttMethodFromName(settings.Get(settings::kPtt)).value_or(PttMethod::Serial);
    ptt.rigModel = settings.Get(settings::kRigModel);
    ptt.rigPort = settings.Get(settings::kRigPort);
    ptt.rigBaud = settings.Get(settings::kRigBaud);
    ptt.cm108Device = settings.Get(settings::kCm108Device);
    ptt.cm108Gpio = settings.Get(settings::kCm108Gpio);
    SoundCardSettings& sound = saved.sound;
    sound.deviceRate = settings.Get(settings::kDeviceRate);
    sound.txLevelDb = settings.Get(settings::kTxLevelDb);
    sound.capturePpm = settings.Get(settings::kCapturePpm);
    sound.playbackPpm = settings.Get(settings::kPlaybackPpm);
    return saved;
}

namespace {

// A break inside a value would split it into two lines of the file, the second read as an entry of
// its own.
bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

bool WriteStationRadio(SettingsFile& settings, const StationRadio& radio) {
    const PttSettings& ptt = radio.ptt;
    // Checked before the first Set: Set refuses a broken value too, but only for its own key,
    // which would leave the radio half old and half new.
    bool anyBreak = HasLineBreak(radio.inputDevice) || HasLineBreak(radio.outputDevice) ||
                    HasLineBreak(ptt.rigPort) || HasLineBreak(ptt.cm108Device);
    for (const std::string& path : radio.comPaths) anyBreak = anyBreak || HasLineBreak(path);
    if (anyBreak) return false;

    settings.Set(settings::kInputDevice.key, radio.inputDevice);
    settings.Set(settings::kOutputDevice.key, radio.outputDevice);
    for (std::size_t port = 0; port < radio.comPaths.size(); ++port) {
        settings.Set(settings::kComPaths[port].key, radio.comPaths[port]);
    }
    // The method is stored by name, the form PttMethodFromName reads back.
    settings.Set(settings::kPtt.key, PttMethodName(ptt.method));
    settings.Set(settings::kRigModel, ptt.rigModel);
    settings.Set(settings::kRigPort.key, ptt.rigPort);
    settings.Set(settings::kRigBaud, ptt.rigBaud);
    settings.Set(settings::kCm108Device.key, ptt.cm108Device);
    settings.Set(settings::kCm108Gpio, ptt.cm108Gpio);
    const SoundCardSettings& sound = radio.sound;
    settings.Set(settings::kDeviceRate, sound.deviceRate);
    settings.Set(settings::kTxLevelDb, sound.txLevelDb);
    settings.Set(settings::kCapturePpm, sound.capturePpm);
    settings.Set(settings::kPlaybackPpm, sound.playbackPpm);
    return true;
}

}  // namespace quellmark
