#include "io/portaudio/PortAudioStream.h"

#include <cstdio>

#include "io/PcmFormat.h"

namespace quellmark {
namespace {

// Small enough that a finished buffer is reported within a few milliseconds.
constexpr unsigned long kFramesPerCallback = 256;

}  // namespace

PaStream* OpenMonoStream(AudioDirection direction, const char* deviceName, const AudioFormat& format,
                         int requestedRate, PaStreamCallback* callback, void* userData, double& openedRate,
                         DeviceError& reason) {
    if (!CheckMonoPcm16(format, reason)) return nullptr;
    const int device = FindAudioDevice(direction, deviceName, reason);
    if (device < 0) return nullptr;

    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = 1;
    parameters.sampleFormat = paInt16;
    // The station holds 1.5 s of capture buffers and a whole playback buffer
    // in hand, so the safer high latency costs nothing.
    parameters.suggestedLatency = direction == AudioDirection::Input ? info->defaultHighInputLatency
                                                                     : info->defaultHighOutputLatency;
    const bool input = direction == AudioDirection::Input;
    const PaStreamParameters* in = input ? &parameters : nullptr;
    const PaStreamParameters* out = input ? nullptr : &parameters;
    double rate = requestedRate > 0 ? requestedRate : format.samplesPerSecond;
    PaError error = Pa_IsFormatSupported(in, out, rate);
    // Most USB codecs take only 44100 or 48000 when opened directly.
    if (error != paFormatIsSupported && requestedRate == 0 && info->defaultSampleRate > 0) {
        rate = info->defaultSampleRate;
        error = Pa_IsFormatSupported(in, out, rate);
    }
    if (error != paFormatIsSupported) {
        std::snprintf(reason.data(), reason.size(), "audio device \"%s\" cannot carry %.0f samples/s 16-bit mono: %s",
                      info->name, rate, Pa_GetErrorText(error));
        return nullptr;
    }
    PaStream* stream = nullptr;
    error = Pa_OpenStream(&stream, in, out, rate, kFramesPerCallback, paClipOff, callback, userData);
    if (error != paNoError) {
        std::snprintf(reason.data(), reason.size(), "cannot open audio device \"%s\": %s", info->name,
                      Pa_GetErrorText(error));
        return nullptr;
    }
    openedRate = rate;
    return stream;
}

}  // namespace quellmark
