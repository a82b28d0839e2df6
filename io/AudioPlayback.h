#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/Tables.h"
#include "io/AudioService.h"
#include "io/DeviceWorker.h"
#include "io/FaultReport.h"
#include "io/MessageBoxes.h"

namespace quellmark {

inline constexpr int kPlaybackBuffers = 2;

// The playback side: two device buffers used alternately. The completion
// callback only marks a played buffer, and only while transmitting; the feed
// refills the buffer in turn once it is marked and writes it back. Opening
// and closing the device run on the device worker, bounded in time: a device
// that does not answer is reported and left behind, never waited for.
class AudioPlayback final : public AudioCompletionSink {
public:
    AudioPlayback(AudioOutputService& service, MessageBoxes& boxes, FaultReport& faults, DeviceWorker& worker)
        : service_(service), boxes_(boxes), faults_(faults), worker_(worker) {}
    ~AudioPlayback() override { ClosePlayback(); }
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    void OpenPlayback(std::int32_t sampleRate);
    void PrimePlayback();
    void ClosePlayback();

    // Runs on the audio service's thread.
    void PlaybackCallback(const AudioBufferHeader& header);
    void BufferDone(const AudioBufferHeader& header) override { PlaybackCallback(header); }

    // Buffer b for the feed: 2048 samples, to be overwritten completely while
    // PlaybackDone[b] is set. Null while playback is closed.
    std::int16_t* Buffer(int b) { return open_ ? headers_[b].data : nullptr; }
    void PrepareBuffer(int b) { service_.Prepare(headers_[b]); }
    void WriteBuffer(int b) { service_.Write(headers_[b]); }

    bool IsOpen() const { return open_; }
    // Done notices since the station started, whatever the mode: a count that
    // stops rising while playback is open means the device stopped playing.
    std::uint32_t Notices() const { return notices_.load(std::memory_order_relaxed); }

    std::array<std::atomic<bool>, kPlaybackBuffers> PlaybackDone{};
    std::atomic<bool> Transmitting{false};

private:
    static void OpenDevice(void* self);
    static void CloseLateDevice(void* self);
    static void CloseDevice(void* self);

    AudioOutputService& service_;
    MessageBoxes& boxes_;
    FaultReport& faults_;
    DeviceWorker& worker_;
    std::unique_ptr<std::int16_t[]> block_;
    std::array<AudioBufferHeader, kPlaybackBuffers> headers_{};
    AudioFormat format_{};
    bool opened_ = false;  // written by the worker's open
    bool open_ = false;
    std::atomic<std::uint32_t> notices_{0};
};

}  // namespace quellmark
