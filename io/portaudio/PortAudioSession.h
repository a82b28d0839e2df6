#pragma once

namespace quellmark {

// Holds PortAudio initialised for as long as it lives. PortAudio counts its
// own initialisations, so every service keeps one session of its own.
class PortAudioSession {
public:
    PortAudioSession();
    ~PortAudioSession();
    PortAudioSession(const PortAudioSession&) = delete;
    PortAudioSession& operator=(const PortAudioSession&) = delete;

    bool Ok() const { return error_ == 0; }
    const char* ErrorText() const;

private:
    int error_;
};

}  // namespace quellmark
