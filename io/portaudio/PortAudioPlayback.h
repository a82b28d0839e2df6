#pragma once
#include <portaudio.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "io/AudioService.h"
#include "io/portaudio/ClockMeter.h"
#include "io/portaudio/DeviceRate.h"
#include "io/portaudio/PlaybackQueue.h"
#include "io/portaudio/PortAudioDevices.h"
#include "io/portaudio/PortAudioSession.h"

namespace quellmark {

// Sound-card playback on PortAudio: the stream runs from Open to Close,
// queued buffers play back to back, silence fills any gap, and each played
// buffer is reported to the sink on PortAudio's thread. A card opened at
// another rate than the station's is converted to it.
class PlaybackConverter;

class PortAudioPlayback final : public AudioOutputService {
public:
    // An empty device name means the system's default output device.
    explicit PortAudioPlayback(const char* deviceName = "", DeviceRate rate = {});
    ~PortAudioPlayback() override;
    PortAudioPlayback(const PortAudioPlayback&) = delete;
    PortAudioPlayback& operator=(const PortAudioPlayback&) = delete;

    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override;
    void Prepare(AudioBufferHeader& header) override;
    void Write(AudioBufferHeader& header) override;
    void Reset() override;
    void Unprepare(AudioBufferHeader& header) override;
    void Close() override;

    const char* LastError() const override { return lastError_.data(); }
    // Samples of silence played because no buffer was queued.
    std::uint64_t SilentSamples() const { return buffers_.SilentSamples(); }
    // Callbacks in which PortAudio reported that the device ran dry.
    std::uint64_t OutputUnderflows() const { return outputUnderflows_.load(std::memory_order_relaxed); }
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
    ClockMeter clock_;
    DeviceError lastError_{};
    PaStream* stream_ = nullptr;
    bool broken_ = false;
    AudioCompletionSink* sink_ = nullptr;
    PlaybackQueue buffers_;
    std::unique_ptr<PlaybackConverter> converter_;  // only while open at another rate
    std::atomic<std::uint64_t> outputUnderflows_{0};
};

}  // namespace quellmark
