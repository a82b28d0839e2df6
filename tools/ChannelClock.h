#pragma once
#include <samplerate.h>

#include <string>

namespace quellmark {

// A sound-card clock that runs fast by `ppm` parts per million: it takes
// 1 + ppm/1e6 samples where a true clock takes one, so the recording grows by
// that fraction and every tone falls by it. Band-limited resampling by
// libsamplerate, streamed in pieces.
class ClockResampler {
public:
    ClockResampler() = default;
    ClockResampler(const ClockResampler&) = delete;
    ClockResampler& operator=(const ClockResampler&) = delete;
    ~ClockResampler();

    bool Open(double ppm, std::string& error);
    double Ratio() const { return ratio_; }

    // Consumes all `count` inputs, handing each piece of output to `take`
    // (called with a pointer and a count). `endOfInput` drains the converter.
    template <typename Take>
    bool Process(const float* in, long count, bool endOfInput, Take&& take, std::string& error);

private:
    static constexpr long kOutputPiece = 4096;

    bool Step(const float* in, long count, bool endOfInput, long& used, long& made, std::string& error);

    SRC_STATE* state_ = nullptr;
    double ratio_ = 1.0;
    float output_[kOutputPiece] = {};
};

template <typename Take>
bool ClockResampler::Process(const float* in, long count, bool endOfInput, Take&& take, std::string& error) {
    for (;;) {
        long used = 0;
        long made = 0;
        if (!Step(in, count, endOfInput, used, made, error)) return false;
        in += used;
        count -= used;
        if (made > 0 && !take(output_, made)) return false;
        if (count == 0 && (!endOfInput || made == 0)) return true;
    }
}

}  // namespace quellmark
