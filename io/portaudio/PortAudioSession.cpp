#include "io/portaudio/PortAudioSession.h"

#include <portaudio.h>

#include "io/QuietStderr.h"

namespace quellmark {
namespace {

// PortAudio probes every host interface when it starts, and ALSA and JACK
// print a line on standard error for each card, plug-in and server that is
// not there: standard error is quiet meanwhile.
int InitialiseQuietly() {
    const QuietStderr quiet;
    return Pa_Initialize();
}

}  // namespace

PortAudioSession::PortAudioSession() : error_(InitialiseQuietly()) {}

PortAudioSession::~PortAudioSession() {
    if (error_ == paNoError && !abandoned_) Pa_Terminate();
}

const char* PortAudioSession::ErrorText() const { return Pa_GetErrorText(error_); }

}  // namespace quellmark
