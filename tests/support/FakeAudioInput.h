#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "io/AudioService.h"
#include "tests/support/CallGate.h"

namespace quellmark::fakes {

// An input device in memory. Buffers are filled in the order they were
// queued; the test completes them one at a time (on its own thread or on a
// completion thread of this fake), each with the samples it chooses.
class FakeAudioInput : public AudioInputService {
public:
    ~FakeAudioInput() override { JoinCompletionThread(); }

    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override;
    void Prepare(AudioBufferHeader& header) override;
    void Queue(AudioBufferHeader& header) override;
    void Start() override;
    void Stop() override;
    void Reset() override;
    void Unprepare(AudioBufferHeader& header) override;
    void Close() override;
    const char* LastError() const override { return failOpen ? kOpenError : ""; }
    static constexpr const char* kOpenError = "cannot open audio device \"fake input\": Device unavailable";

    // Fills the oldest queued buffer with `samples` (zeros after them) and
    // reports it complete. False when no buffer is queued.
    bool Complete(const std::vector<std::int16_t>& samples);
    bool CompleteWith(std::int16_t value) { return Complete(std::vector<std::int16_t>(2048, value)); }

    // Completes `count` buffers on a thread of its own, buffer k filled with
    // the value k + 1, waiting whenever the device holds no buffer.
    void StartCompletionThread(int count);
    void JoinCompletionThread();

    std::vector<std::uint32_t> QueuedBuffers() const;  // user values, oldest first

    CallGate stopGate;  // held: Stop blocks until it is released
    bool failOpen = false;
    int opens = 0, starts = 0, stops = 0, resets = 0, closes = 0, prepares = 0, unprepares = 0;
    std::vector<std::uint32_t> queueLog;  // user value of every Queue call
    AudioFormat lastFormat;
    bool isOpen = false;

private:
    AudioBufferHeader* PopQueued();
    void Notify(AudioBufferHeader* header);

    mutable std::mutex lock_;
    std::deque<AudioBufferHeader*> queued_;
    AudioCompletionSink* sink_ = nullptr;
    bool recording_ = false;
    std::thread completionThread_;
};

}  // namespace quellmark::fakes
