#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "io/AudioService.h"
#include "io/HeaderRing.h"
#include "io/wavdevice/SampleTimeline.h"

typedef struct sf_private_tag SNDFILE;

namespace quellmark {

// A playback service that records into a 16-bit mono WAV file instead of a
// sound card, at the real sample rate: each written buffer "plays" for its
// duration on a steady clock, is appended to the file and is then reported
// to the sink from the service's own thread. A gap between buffers (the feed
// late) is recorded as the silence a sound card would have played. The file
// header is rewritten after every append, so the file is valid at any moment.
class WavRecordPlayback final : public AudioOutputService {
public:
    explicit WavRecordPlayback(const char* path);
    ~WavRecordPlayback() override;
    WavRecordPlayback(const WavRecordPlayback&) = delete;
    WavRecordPlayback& operator=(const WavRecordPlayback&) = delete;

    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override;
    void Prepare(AudioBufferHeader& header) override;
    void Write(AudioBufferHeader& header) override;
    void Reset() override;
    void Unprepare(AudioBufferHeader& header) override;
    void Close() override;

    // Why Open failed, or why the file stopped growing (disk full).
    const char* LastError() const override;

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    void Append(const std::int16_t* samples, std::uint32_t count);
    void AppendSilence(std::uint64_t count);

    std::array<char, 1024> path_{};
    AudioCompletionSink* sink_ = nullptr;
    std::thread worker_;

    mutable std::mutex lock_;  // guards everything below
    std::array<char, 1280> lastError_{};
    SNDFILE* file_ = nullptr;
    std::condition_variable wake_;
    HeaderRing ring_;
    std::uint64_t streamSample_ = 0;  // samples in the file
    SampleTimeline timeline_;         // when each stream sample plays
    bool playing_ = false;            // a buffer is at the head and its time runs
    bool playedAny_ = false;
    bool closing_ = false;
    std::uint32_t resets_ = 0;
};

}  // namespace quellmark
