#pragma once
#include <portaudio.h>

#include "io/AudioService.h"
#include "io/portaudio/PortAudioDevices.h"

namespace quellmark {

// Opens a 16-bit mono stream at the format's rate on the named device (empty:
// the default) with the given callback. Returns nullptr and writes the reason
// when the device is missing or cannot carry the format.
PaStream* OpenMonoStream(AudioDirection direction, const char* deviceName, const AudioFormat& format,
                         PaStreamCallback* callback, void* userData, DeviceError& reason);

}  // namespace quellmark
