#include "io/portaudio/PortAudioSession.h"

#include <fcntl.h>
#include <portaudio.h>
#include <unistd.h>

namespace quellmark {
namespace {

// PortAudio probes every host interface when it starts, and ALSA and JACK
// print a line on standard error for each card, plug-in and server that is
// not there. None of it concerns the operator (failures that matter come back
// as PortAudio errors), so standard error is pointed at /dev/null meanwhile.
int InitialiseQuietly() {
    const int savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedStderr >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    const int error = Pa_Initialize();
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
    }
    if (devNull >= 0) close(devNull);
    return error;
}

}  // namespace

PortAudioSession::PortAudioSession() : error_(InitialiseQuietly()) {}

PortAudioSession::~PortAudioSession() {
    if (error_ == paNoError && !abandoned_) Pa_Terminate();
}

const char* PortAudioSession::ErrorText() const { return Pa_GetErrorText(error_); }

}  // namespace quellmark
