#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "core/Tables.h"
#include "io/AudioService.h"
#include "io/DeviceBuffers.h"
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

    // The station's transmit state. While it is set, a done notice marks its
    // buffer as played; it is cleared before the device closes, so the
    // buffers the close returns are not marked.
    void StartTransmitting() { transmitting_.store(true); }
    void StopTransmitting() { transmitting_.store(false); }
    bool IsTransmitting() const { return transmitting_.load(); }

    // Buffer b has been played and waits for the feed; the feed clears the
    // mark before it writes the buffer back, so the next notice is not lost.
    bool Played(int b) const { return playbackDone_[b].load(); }
    void ClearPlayed(int b) { playbackDone_[b].store(false); }
    void ClearPlayedMarks() {
        for (auto& done : playbackDone_) done.store(false);
    }

    // Runs on the audio service's thread.
    void PlaybackCallback(const AudioBufferHeader& header);
    void BufferDone(const AudioBufferHeader& header) override { PlaybackCallback(header); }

    // Buffer b for the feed: 2048 samples, to be overwritten completely while
    // Played(b) is true. Null while playback is closed.
    std::int16_t* Buffer(int b) { return open_ ? buffers_[b].data : nullptr; }
    void PrepareBuffer(int b) { service_.Prepare(buffers_[b]); }
    void WriteBuffer(int b) { service_.Write(buffers_[b]); }

    bool IsOpen() const { return open_; }
    // Done notices since the station started, whatever the mode: a count that
    // stops rising while playback is open means the device stopped playing.
    std::uint32_t Notices() const { return notices_.load(std::memory_order_relaxed); }

private:
    static void OpenDevice(void* self);
    static void CloseLateDevice(void* self);
    static void CloseDevice(void* self);

    AudioOutputService& service_;
    MessageBoxes& boxes_;
    FaultReport& faults_;
    DeviceWorker& worker_;
    DeviceBuffers<kPlaybackBuffers> buffers_;
    AudioFormat format_{};
    bool opened_ = false;  // written by the worker's open
    bool open_ = false;
    std::atomic<std::uint32_t> notices_{0};
    std::array<std::atomic<bool>, kPlaybackBuffers> playbackDone_{};
    std::atomic<bool> transmitting_{false};
};

}  // namespace quellmark
