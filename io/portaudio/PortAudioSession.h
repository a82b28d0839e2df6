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
    // A stream was left behind in a state PortAudio cannot clean up: the
    // library is not terminated, so that its cleanup never meets the stream.
    void Abandon() { abandoned_ = true; }
    const char* ErrorText() const;

private:
    int error_;
    bool abandoned_ = false;
};

}  // namespace quellmark
