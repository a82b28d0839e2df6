#pragma once
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// A caller-supplied device buffer of 16-bit mono samples with the number the
// completion notice reports back.
struct AudioBufferHeader {
    std::int16_t* data = nullptr;
    std::uint32_t lengthBytes = 0;
    std::uint32_t userValue = 0;
    bool prepared = false;  // owned by the service
};

struct AudioFormat {
    std::uint16_t formatTag = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t samplesPerSecond = kDeviceSampleRate;
    std::uint16_t bitsPerSample = 16;
    std::uint16_t blockAlign = 2;
    std::uint32_t averageBytesPerSecond = 2 * kDeviceSampleRate;
};

// Receives completion notices on the audio service's own thread.
class AudioCompletionSink {
public:
    virtual ~AudioCompletionSink() = default;
    virtual void BufferDone(const AudioBufferHeader& header) = 0;
};

// The operations capture needs of an audio input service: buffers are filled
// in the order queued and each full buffer is reported through the sink.
class AudioInputService {
public:
    virtual ~AudioInputService() = default;
    virtual bool Open(const AudioFormat& format, AudioCompletionSink& sink) = 0;
    virtual void Prepare(AudioBufferHeader& header) = 0;
    virtual void Queue(AudioBufferHeader& header) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;   // the buffer being filled comes back at once as complete
    virtual void Reset() = 0;  // every queued buffer comes back as complete
    virtual void Unprepare(AudioBufferHeader& header) = 0;
    virtual void Close() = 0;
    // Why the last Open failed: the device by name and the system's reason.
    virtual const char* LastError() const = 0;
};

// The operations playback needs of an audio output service: queued buffers
// play back to back and each played buffer is reported through the sink.
class AudioOutputService {
public:
    virtual ~AudioOutputService() = default;
    virtual bool Open(const AudioFormat& format, AudioCompletionSink& sink) = 0;
    virtual void Prepare(AudioBufferHeader& header) = 0;
    virtual void Write(AudioBufferHeader& header) = 0;
    virtual void Reset() = 0;  // playing stops; every queued buffer comes back as done
    virtual void Unprepare(AudioBufferHeader& header) = 0;
    virtual void Close() = 0;
    // Why the last Open failed: the device by name and the system's reason.
    virtual const char* LastError() const = 0;
};

}  // namespace quellmark
