#pragma once
#include <atomic>
#include <cstdint>

#include "core/CaptureRing.h"
#include "core/Tables.h"
#include "io/AudioService.h"
#include "io/MessageBoxes.h"
#include "io/DeviceBuffers.h"
#include "io/DeviceWorker.h"
#include "io/FaultReport.h"
#include "io/PendingQueue.h"

namespace quellmark {

inline constexpr int kCaptureBuffers = 8;

// The capture side: eight device buffers that the input service fills in
// turn, a completion callback that only notes the buffer's number, and the
// hand-off that moves one completed buffer into the capture ring and gives it
// back to the device. Opening and closing run on the device worker, bounded
// in time: a device that does not answer is reported and left behind.
class AudioCapture final : public AudioCompletionSink {
public:
    AudioCapture(AudioInputService& service, MessageBoxes& boxes, FaultReport& faults, DeviceWorker& worker)
        : service_(service), boxes_(boxes), faults_(faults), worker_(worker) {}
    ~AudioCapture() override { CloseCapture(); }
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Shows "Cannot Open Audio Input Device" when the device cannot be opened.
    void OpenCapture(std::int32_t sampleRate);
    // The same without the box, for the station's own attempts to bring back
    // a device that went away; true when it is open. Only the first failure
    // of a run of attempts is reported.
    bool ReopenCapture(std::int32_t sampleRate);
    void CloseCapture();
    void QueueCaptureBuffers();
    void ClearPendingQueue() { pendingQueue_.Clear(); }

    // Runs on the audio service's thread.
    void CaptureCallback(const AudioBufferHeader& header);
    void BufferDone(const AudioBufferHeader& header) override { CaptureCallback(header); }

    // Timer3's test and its unit of work. Numbers left behind by a closed
    // device are never handed off: their buffers no longer exist.
    bool HasPendingBuffer() const { return open_ && pendingQueue_.Front() != 0; }
    bool HandOff(CaptureRing& ring);

    bool IsOpen() const { return open_; }
    const AudioBufferHeader& Header(int i) const { return buffers_[i]; }
    // Buffer notices since the station started: a count that stops rising
    // while capture is open means the device stopped recording.
    std::uint32_t Notices() const { return notices_.load(std::memory_order_relaxed); }

    // Set by the first buffer notice; the receive tick waits for it. The
    // station clears it when it initialises the receiver.
    bool CaptureStarted() const { return captureStarted_.load(); }
    void ClearCaptureStarted() { captureStarted_.store(false); }
    // The numbers waiting for the hand-off, as they stand.
    PendingQueue::Snapshot PendingBuffers() const { return pendingQueue_.Read(); }

private:
    enum class Failure { None, Busy, Timeout, Refused };
    Failure Open(std::int32_t sampleRate);
    void ReportOpenFailure(Failure failure);
    static void OpenDevice(void* self);
    static void CloseLateDevice(void* self);
    static void CloseDevice(void* self);

    AudioInputService& service_;
    MessageBoxes& boxes_;
    FaultReport& faults_;
    DeviceWorker& worker_;
    DeviceBuffers<kCaptureBuffers> buffers_;
    AudioFormat format_{};
    bool opened_ = false;  // written by the worker's open
    bool open_ = false;
    bool quietFailureReported_ = false;
    std::atomic<std::uint32_t> notices_{0};
    std::uint32_t noticesAtOpen_ = 0;  // no buffer since the open while Notices() still equals it
    PendingQueue pendingQueue_;
    std::atomic<bool> captureStarted_{false};
};

}  // namespace quellmark
