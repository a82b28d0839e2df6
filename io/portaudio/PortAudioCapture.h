#pragma once
#include <portaudio.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "io/AudioService.h"
#include "io/portaudio/CaptureQueue.h"
#include "io/portaudio/ClockMeter.h"
#include "io/portaudio/DeviceRate.h"
#include "io/portaudio/PortAudioDevices.h"
#include "io/portaudio/PortAudioSession.h"

namespace quellmark {

class CaptureConverter;

// Sound-card capture on PortAudio: queued buffers are filled in order from
// the device and each full one is reported to the sink on PortAudio's thread.
// A card opened at another rate than the station's is converted to it.
class PortAudioCapture final : public AudioInputService {
public:
    // An empty device name means the system's default input device.
    explicit PortAudioCapture(const char* deviceName = "", DeviceRate rate = {});
    ~PortAudioCapture() override;
    PortAudioCapture(const PortAudioCapture&) = delete;
    PortAudioCapture& operator=(const PortAudioCapture&) = delete;

    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override;
    void Prepare(AudioBufferHeader& header) override;
    void Queue(AudioBufferHeader& header) override;
    void Start() override;
    void Stop() override;
    void Reset() override;
    void Unprepare(AudioBufferHeader& header) override;
    void Close() override;

    const char* LastError() const override { return lastError_.data(); }
    // Samples that arrived while no buffer was queued.
    std::uint64_t DroppedSamples() const { return buffers_.DroppedSamples(); }
    // Callbacks in which PortAudio reported input lost before it reached us.
    std::uint64_t InputOverflows() const { return inputOverflows_.load(std::memory_order_relaxed); }
    // The rate the card was last opened at; 0 before it was.
    double DeviceSampleRate() const { return openedRate_; }
    // The card's rate and clock error measured against the system clock.
    const ClockMeter& Clock() const { return clock_; }

private:
    static int Callback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                        PaStreamCallbackFlags, void* self);

    PortAudioSession session_;
    std::array<char, 256> deviceName_{};
    DeviceRate rate_;
    double openedRate_ = 0;
    std::unique_ptr<CaptureConverter> converter_;  // only while open at another rate
    ClockMeter clock_;
    DeviceError lastError_{};
    PaStream* stream_ = nullptr;
    bool broken_ = false;
    AudioCompletionSink* sink_ = nullptr;
    bool started_ = false;
    CaptureQueue buffers_;
    std::atomic<std::uint64_t> inputOverflows_{0};
};

}  // namespace quellmark
