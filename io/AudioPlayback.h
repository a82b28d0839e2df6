#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/Tables.h"
#include "io/AudioService.h"
#include "io/MessageBoxes.h"

namespace quellmark {

inline constexpr int kPlaybackBuffers = 2;

// The playback side: two device buffers used alternately. The completion
// callback only marks a played buffer, and only while transmitting; the feed
// refills the buffer in turn once it is marked and writes it back.
class AudioPlayback final : public AudioCompletionSink {
public:
    AudioPlayback(AudioOutputService& service, MessageBoxes& boxes) : service_(service), boxes_(boxes) {}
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
    std::int16_t* Buffer(int b) { return headers_[b].data; }
    void PrepareBuffer(int b) { service_.Prepare(headers_[b]); }
    void WriteBuffer(int b) { service_.Write(headers_[b]); }

    bool IsOpen() const { return open_; }

    std::array<std::atomic<bool>, kPlaybackBuffers> PlaybackDone{};
    std::atomic<bool> Transmitting{false};

private:
    AudioOutputService& service_;
    MessageBoxes& boxes_;
    std::unique_ptr<std::int16_t[]> block_;
    std::array<AudioBufferHeader, kPlaybackBuffers> headers_{};
    bool open_ = false;
};

}  // namespace quellmark
