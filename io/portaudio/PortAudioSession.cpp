#include "io/portaudio/PortAudioSession.h"

#include <portaudio.h>

namespace quellmark {

PortAudioSession::PortAudioSession() : error_(Pa_Initialize()) {}

PortAudioSession::~PortAudioSession() {
    if (error_ == paNoError) Pa_Terminate();
}

const char* PortAudioSession::ErrorText() const { return Pa_GetErrorText(error_); }

}  // namespace quellmark
