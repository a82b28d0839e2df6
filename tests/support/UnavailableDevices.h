#pragma once
#include "io/AudioService.h"
#include "io/serial/SerialLines.h"

namespace quellmark {

// Devices for a station that has none: nothing can be opened, so the station
// reports each device as missing in its own words and runs without it.
class UnavailableAudioInput : public AudioInputService {
public:
    bool Open(const AudioFormat&, AudioCompletionSink&) override { return false; }
    void Prepare(AudioBufferHeader&) override {}
    void Queue(AudioBufferHeader&) override {}
    void Start() override {}
    void Stop() override {}
    void Reset() override {}
    void Unprepare(AudioBufferHeader&) override {}
    void Close() override {}
    const char* LastError() const override { return "no audio input device in this station"; }
};

class UnavailableAudioOutput : public AudioOutputService {
public:
    bool Open(const AudioFormat&, AudioCompletionSink&) override { return false; }
    void Prepare(AudioBufferHeader&) override {}
    void Write(AudioBufferHeader&) override {}
    void Reset() override {}
    void Unprepare(AudioBufferHeader&) override {}
    void Close() override {}
    const char* LastError() const override { return "no audio output device in this station"; }
};

// An output that opens and takes every buffer but never finishes playing
// one, so that a station without devices can still enter transmit mode.
class SilentAudioOutput : public AudioOutputService {
public:
    bool Open(const AudioFormat&, AudioCompletionSink&) override { return true; }
    void Prepare(AudioBufferHeader&) override {}
    void Write(AudioBufferHeader&) override {}
    void Reset() override {}
    void Unprepare(AudioBufferHeader&) override {}
    void Close() override {}
    const char* LastError() const override { return ""; }
};

class UnavailableSerialLines : public SerialLines {
public:
    bool Open(const char*) override { return false; }
    bool SetLines(bool, bool) override { return false; }
    void Close() override {}
    const char* LastError() const override { return "no serial ports in this station"; }
};

}  // namespace quellmark
