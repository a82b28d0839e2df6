#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/CaptureRing.h"
#include "core/Tables.h"
#include "io/AudioService.h"
#include "io/MessageBoxes.h"
#include "io/PendingQueue.h"

namespace quellmark {

inline constexpr int kCaptureBuffers = 8;
inline constexpr int kCaptureBlockSamples = kCaptureBuffers * kBlockSize;  // one 32 KiB block

// The capture side: eight device buffers that the input service fills in
// turn, a completion callback that only notes the buffer's number, and the
// hand-off that moves one completed buffer into the capture ring and gives it
// back to the device.
class AudioCapture final : public AudioCompletionSink {
public:
    AudioCapture(AudioInputService& service, MessageBoxes& boxes) : service_(service), boxes_(boxes) {}
    ~AudioCapture() override { CloseCapture(); }
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    void OpenCapture(std::int32_t sampleRate);
    void CloseCapture();
    void QueueCaptureBuffers();
    void ClearPendingQueue() { PendingQueue.Clear(); }

    // Runs on the audio service's thread.
    void CaptureCallback(const AudioBufferHeader& header);
    void BufferDone(const AudioBufferHeader& header) override { CaptureCallback(header); }

    // Timer3's test and its unit of work. Numbers left behind by a closed
    // device are never handed off: their buffers no longer exist.
    bool HasPendingBuffer() const { return open_ && PendingQueue.Front() != 0; }
    bool HandOff(CaptureRing& ring);

    bool IsOpen() const { return open_; }
    const AudioBufferHeader& Header(int i) const { return headers_[i]; }

    quellmark::PendingQueue PendingQueue;
    std::atomic<bool> CaptureStarted{false};

private:
    AudioInputService& service_;
    MessageBoxes& boxes_;
    std::unique_ptr<std::int16_t[]> block_;
    std::array<AudioBufferHeader, kCaptureBuffers> headers_{};
    bool open_ = false;
};

}  // namespace quellmark
