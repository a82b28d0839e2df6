#pragma once
#include <samplerate.h>

#include <string>

namespace quellmark {

// Band-limited resampling of one channel by libsamplerate, streamed in
// pieces: `ratio` output samples for each input sample. The channel
// simulator's sound-card clock (fast by `ppm` parts per million: ratio
// 1 + ppm/1e6) and the conversion of recordings to 11025 samples/s use it.
class StreamResampler {
public:
    StreamResampler() = default;
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;
    ~StreamResampler();

    // `converter` is one of libsamplerate's SRC_SINC_* types.
    bool Open(double ratio, int converter, std::string& error);
    double Ratio() const { return ratio_; }
    // Forgets the input so far, as after Open (a seek in the source).
    void Reset();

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
bool StreamResampler::Process(const float* in, long count, bool endOfInput, Take&& take, std::string& error) {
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
