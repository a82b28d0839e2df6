/*
 * Wraps one libsamplerate state for a single channel: Open creates it, Step converts at most one
 * output piece, and the header's Process repeats Step until the input is used up. Open must
 * succeed before Process.
 */
#include "io/audiofile/StreamResampler.h"

namespace quellmark {

StreamResampler::~StreamResampler() {
    if (state_) src_delete(state_);
}

bool StreamResampler::Open(double ratio, int converter, std::string& error) {
    ratio_ = ratio;
    int status = 0;
    state_ = src_new(converter, 1, &status);
    if (!state_) {
        error = std::string("cannot start the resampler (") + src_strerror(status) + ")";
        return false;
    }
    return true;
}

void StreamResampler::Reset() {
    if (state_) src_reset(state_);
}

bool StreamResampler::Step(const float* in, long count, bool endOfInput, long& used, long& made,
                          std::string& error) {
    SRC_DATA data{};
    data.data_in = in;
    data.input_frames = count;
    data.data_out = output_;
    data.output_frames = kOutputPiece;
    data.end_of_input = endOfInput ? 1 : 0;
    data.src_ratio = ratio_;
    const int status = src_process(state_, &data);
    if (status != 0) {
        error = std::string("resampling failed (") + src_strerror(status) + ")";
        return false;
    }
    // Not all input need be used, for instance when the 4096 output samples fill up first, so
    // Process advances by these counts.
    used = data.input_frames_used;
    made = data.output_frames_gen;
    return true;
}

}  // namespace quellmark
