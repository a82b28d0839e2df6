/*
 * Turns a device name into a PortAudio index and lists the devices for display. FindAudioDevice
 * works inside a session its caller keeps alive, while ListAudioDevices and AudioDeviceExists each
 * open one of their own for the length of the call. Failures come back as text in the caller's
 * reason, ready to be shown.
 */
#include "io/portaudio/PortAudioDevices.h"

#include <portaudio.h>

#include <cstdio>
#include <cstring>

#include "io/portaudio/PortAudioSession.h"

namespace quellmark {
namespace {

int ChannelsFor(AudioDirection direction, const PaDeviceInfo& info) {
    return direction == AudioDirection::Input ? info.maxInputChannels : info.maxOutputChannels;
}

}  // namespace

int FindAudioDevice(AudioDirection direction, const char* name, DeviceError& reason) {
    // Cleared first, so the reason is empty whenever an index is returned.
    reason[0] = '\0';
    if (name == nullptr || name[0] == '\0') {
        const PaDeviceIndex index =
            direction == AudioDirection::Input ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
        if (index == paNoDevice) {
            std::snprintf(reason.data(), reason.size(), "no default audio %s device", DirectionWord(direction));
            return -1;
        }
        return index;
    }
    // PortAudio reports an error here as a negative count; the loop is then skipped and the name
    // counts as not found.
    const PaDeviceIndex count = Pa_GetDeviceCount();
    bool foundOtherDirection = false;
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info == nullptr || info->name == nullptr || std::strcmp(info->name, name) != 0) continue;
        if (ChannelsFor(direction, *info) > 0) return i;
        // The search goes on after a match without channels, because the same name can appear
        // again as a separate entry for the other direction. The flag only selects the message if
        // no later entry fits.
        foundOtherDirection = true;
    }
    if (foundOtherDirection) {
        std::snprintf(reason.data(), reason.size(), "audio device \"%s\" has no %s channels", name,
                      DirectionWord(direction));
    } else {
        std::snprintf(reason.data(), reason.size(),
                      "no audio %s device named \"%s\" (--list-devices shows the names)",
                      DirectionWord(direction), name);
    }
    return -1;
}

bool ListAudioDevices(std::vector<AudioDeviceEntry>& devices, std::string& reason) {
    devices.clear();
    PortAudioSession session;
    if (!session.Ok()) {
        reason = std::string("cannot initialise PortAudio: ") + session.ErrorText();
        return false;
    }
    const PaDeviceIndex defaultIn = Pa_GetDefaultInputDevice();
    const PaDeviceIndex defaultOut = Pa_GetDefaultOutputDevice();
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info == nullptr) continue;
        AudioDeviceEntry entry;
        // The names belong to PortAudio and last only while it is initialised, so the entry takes
        // copies.
        entry.name = info->name != nullptr ? info->name : "";
        const PaHostApiInfo* host = Pa_GetHostApiInfo(info->hostApi);
        entry.hostApi = host != nullptr && host->name != nullptr ? host->name : "";
        entry.inputChannels = info->maxInputChannels;
        entry.outputChannels = info->maxOutputChannels;
        // Without a default device the index is paNoDevice, which is negative, so no entry gets
        // marked.
        entry.defaultInput = i == defaultIn;
        entry.defaultOutput = i == defaultOut;
        devices.push_back(std::move(entry));
    }
    return true;
}

bool AudioDeviceExists(AudioDirection direction, const char* name, std::string& reason) {
    PortAudioSession session;
    if (!session.Ok()) {
        reason = std::string("cannot initialise PortAudio: ") + session.ErrorText();
        return false;
    }
    // The search writes into a fixed-size array, which is copied to the caller's string only on
    // failure; on success the caller's reason stays untouched.
    DeviceError error{};
    if (FindAudioDevice(direction, name, error) < 0) {
        reason = error.data();
        return false;
    }
    return true;
}

}  // namespace quellmark
