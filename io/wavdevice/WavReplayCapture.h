#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <string>
#include <mutex>
#include <thread>

#include "io/AudioService.h"
#include "io/audiofile/AudioReader.h"
#include "io/HeaderRing.h"
#include "io/wavdevice/SampleTimeline.h"
#include "io/wavdevice/SteadyTime.h"

namespace quellmark {

// A capture service that plays an audio file into the queued buffers at the
// real sample rate, as if it came from the sound card: any file the modem's
// tools read (rate, channels, sample format), converted as they convert it to
// 16-bit mono at the capture rate. After the end of the file it keeps
// delivering silence.
// Completions come from its own thread, paced by a steady clock.
//
// The file follows real time across the station's transmit periods, as the
// air does: an Open after a Close starts at the sample due now, counted from
// the run's first start (silence once that is past the end), and the samples
// that went by meanwhile are not counted as dropped.
class WavReplayCapture final : public AudioInputService {
public:
    explicit WavReplayCapture(const char* path);
    // Times from `time` instead of the steady clock (tests).
    WavReplayCapture(const char* path, const SteadyTime& time);
    ~WavReplayCapture() override;
    WavReplayCapture(const WavReplayCapture&) = delete;
    WavReplayCapture& operator=(const WavReplayCapture&) = delete;

    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override;
    void Prepare(AudioBufferHeader& header) override;
    void Queue(AudioBufferHeader& header) override;
    void Start() override;
    void Stop() override;
    void Reset() override;
    void Unprepare(AudioBufferHeader& header) override;
    void Close() override;

    const char* LastError() const override { return lastError_.data(); }
    // How the file is converted for the capture ("" when it is played as it
    // is), valid after Open.
    const std::string& ConversionNote() const;
    // Samples of the file that passed while no buffer was queued.
    std::uint64_t DroppedSamples() const;

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    void ReadInto(std::int16_t* samples, std::uint32_t count);
    void SkipTo(std::uint64_t streamSample);
    void SeekTo(std::uint64_t streamSample);
    Clock::time_point Now() const { return time_ != nullptr ? time_->Now() : Clock::now(); }

    std::array<char, 1024> path_{};
    const SteadyTime* time_ = nullptr;  // the steady clock when null
    std::array<char, 1280> lastError_{};
    std::unique_ptr<AudioReader> file_;  // open between Open and Close
    std::string note_;
    bool fileEnded_ = false;
    AudioCompletionSink* sink_ = nullptr;
    std::thread worker_;

    mutable std::mutex lock_;  // guards everything below
    std::condition_variable wake_;
    HeaderRing ring_;
    std::uint32_t filled_ = 0;        // samples already in the head buffer
    std::uint64_t streamSample_ = 0;  // the file's next sample (or past its end)
    SampleTimeline timeline_;         // when each stream sample is due while running
    bool running_ = false;
    bool startedOnce_ = false;    // since construction: the timeline holds the run's time
    bool resumeAtNow_ = false;    // reopened: the next start goes to the sample due then
    bool closing_ = false;
    std::uint32_t interruptions_ = 0;  // Stop and Reset calls: the buffer waited for may be gone
    std::uint64_t droppedSamples_ = 0;  // over the whole run
};

}  // namespace quellmark
