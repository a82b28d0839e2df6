#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "io/AudioService.h"
#include "tests/support/CallGate.h"

namespace quellmark::fakes {

// An output device in memory: it keeps every buffer written to it and
// reports the oldest one played when the test says so, keeping its samples.
class FakeAudioOutput : public AudioOutputService {
public:
    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override;
    void Prepare(AudioBufferHeader& header) override;
    void Write(AudioBufferHeader& header) override;
    void Reset() override;
    void Unprepare(AudioBufferHeader& header) override;
    void Close() override;
    const char* LastError() const override { return failOpen ? kOpenError : ""; }
    static constexpr const char* kOpenError = "cannot open audio device \"fake output\": Device unavailable";

    // Plays the oldest queued buffer: appends its samples to `played` and
    // reports it done. False when nothing is queued.
    bool FinishNext();
    std::size_t QueuedCount() const { return queued_.size(); }

    CallGate closeGate;  // held: Close blocks until it is released
    std::function<void()> onClose;  // called first in Close (on the device worker's thread)
    bool failOpen = false;
    bool isOpen = false;
    int opens = 0, resets = 0, closes = 0, prepares = 0, unprepares = 0;
    AudioFormat lastFormat;
    std::vector<std::uint32_t> writeLog;   // user value of every Write, in order
    std::vector<std::uint32_t> playedLog;  // user value of every buffer played
    std::vector<std::int16_t> played;      // every sample played, in order

private:
    std::deque<AudioBufferHeader*> queued_;
    AudioCompletionSink* sink_ = nullptr;
};

}  // namespace quellmark::fakes
