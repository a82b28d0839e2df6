#pragma once
#include "io/AudioService.h"

namespace quellmark {

// The transmit level: every buffer written to the output is attenuated by a
// fixed number of decibels on its way to the device, after synthesis, so
// that the operator sets the drive from the program. At 0 dB the samples go
// out untouched.
class AttenuatedOutput final : public AudioOutputService {
public:
    AttenuatedOutput(AudioOutputService& device, double attenuationDb);

    bool Open(const AudioFormat& format, AudioCompletionSink& sink) override { return device_.Open(format, sink); }
    void Prepare(AudioBufferHeader& header) override { device_.Prepare(header); }
    void Write(AudioBufferHeader& header) override;
    void Reset() override { device_.Reset(); }
    void Unprepare(AudioBufferHeader& header) override { device_.Unprepare(header); }
    void Close() override { device_.Close(); }
    const char* LastError() const override { return device_.LastError(); }

    double Gain() const { return gain_; }

private:
    AudioOutputService& device_;
    double gain_;
};

}  // namespace quellmark
