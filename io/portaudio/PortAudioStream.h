#pragma once
#include <portaudio.h>

#include "io/AudioService.h"
#include "io/portaudio/PortAudioDevices.h"

namespace quellmark {

// Opens a 16-bit mono stream on the named device (empty: the default) with
// the given callback: at `requestedRate` when that is not 0, else at the
// format's rate, or at the device's own default rate when it cannot carry the
// format's. `openedRate` tells which. Returns nullptr and writes the reason
// when the device is missing or cannot be opened.
PaStream* OpenMonoStream(AudioDirection direction, const char* deviceName, const AudioFormat& format,
                         int requestedRate, PaStreamCallback* callback, void* userData, double& openedRate,
                         DeviceError& reason);

}  // namespace quellmark
