#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "io/AudioService.h"
#include "io/FaultReport.h"
#include "io/HeaderRing.h"
#include "io/wavdevice/SampleTimeline.h"

typedef struct sf_private_tag SNDFILE;

namespace quellmark {

// A playback service that records into a 16-bit mono WAV file instead of a
// sound card, at the real sample rate: each written buffer "plays" for its
// duration on a steady clock, is appended to the file and is then reported
// to the sink from the service's own thread. A gap between buffers (the feed
// late) is recorded as the silence a sound card would have played.
//
// The file is created at the first Open and kept for the service's life:
// each later Open (each transmission) appends to it, right after the last,
// so the file holds every transmission of the run in order. The header is
// rewritten after every append, so the file is valid at any moment.
//
// A write that fails (a full disk) is reported once per Open, and the
// service then stops playing, as a sound card that went away would: the
// buffers stay queued until Reset, and the header counts what was written.
class WavRecordPlayback final : public AudioOutputService {
public:
    // Write failures are reported to `faults` (from the service's thread).
    WavRecordPlayback(const char* path, FaultReport& faults);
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
    bool CreateFile(std::uint32_t samplesPerSecond);
    // False on the first failed write since Open: the caller reports it,
    // after unlocking, with ReportWriteFailure.
    bool Append(const std::int16_t* samples, std::uint32_t count);
    bool AppendSilence(std::uint64_t count);
    void ReportWriteFailure();

    std::array<char, 1024> path_{};
    FaultReport& faults_;
    AudioCompletionSink* sink_ = nullptr;
    std::thread worker_;

    mutable std::mutex lock_;  // guards everything below
    std::array<char, 1280> lastError_{};
    SNDFILE* file_ = nullptr;         // from the first Open to the destructor
    std::uint32_t fileRate_ = 0;      // the file's sample rate
    bool open_ = false;
    bool writeFailed_ = false;        // since Open: the service plays no more
    std::condition_variable wake_;
    HeaderRing ring_;
    std::uint64_t streamSample_ = 0;  // samples played since the file was created
    SampleTimeline timeline_;         // when each stream sample plays
    bool playing_ = false;            // a buffer is at the head and its time runs
    bool playedAny_ = false;
    bool closing_ = false;
    std::uint32_t resets_ = 0;
};

}  // namespace quellmark
