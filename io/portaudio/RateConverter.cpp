/*
 * Resamples 16-bit mono audio between the card's clock and the station's rate with libsamplerate,
 * working in floats in between. Capture is pushed: each callback's samples go through src_process
 * piece by piece. Playback is pulled: Render asks the library for output, and the library calls
 * Pull when it needs more from the queue. Filter state carries over between calls until Reset.
 */
#include "io/portaudio/RateConverter.h"

#include <algorithm>

#include "core/Tables.h"

namespace quellmark {
namespace {

// Input taken per conversion step: a callback's worth and some.
constexpr long kPiece = 1024;
// Good enough that nothing of the conversion shows in the receiver's spectra,
// cheap enough for a callback.
constexpr int kQuality = SRC_SINC_MEDIUM_QUALITY;

SRC_STATE* NewState() {
    int error = 0;
    return src_new(kQuality, 1, &error);
}

}  // namespace

// The output buffer follows the ratio, with 64 samples to spare: a card at 44100 with 0 ppm gives
// 0.25, so 1088 floats for about 256 results per full piece.
CaptureConverter::CaptureConverter(double deviceRate, double ppm)
    : state_(NewState()),
      ratio_(kDeviceSampleRate / (deviceRate * (1.0 + ppm * 1e-6))),
      in_(kPiece),
      outFloat_(static_cast<std::size_t>(kPiece * std::max(1.0, ratio_)) + 64),
      out_(outFloat_.size()) {}

long CaptureConverter::ConvertPiece(const std::int16_t* samples, unsigned long frames) {
    const long n = static_cast<long>(std::min<unsigned long>(frames, kPiece));
    if (samples != nullptr) {
        src_short_to_float_array(samples, in_.data(), static_cast<int>(n));
    } else {
        std::fill_n(in_.begin(), n, 0.0f);
    }
    SRC_DATA data{};
    data.data_in = in_.data();
    data.input_frames = n;
    data.data_out = outFloat_.data();
    data.output_frames = static_cast<long>(outFloat_.size());
    data.src_ratio = ratio_;
    // Zeroed first so that a refusal returns -1 with nothing used, the pair on which Convert
    // stops.
    used_ = 0;
    if (src_process(state_.get(), &data) != 0) return -1;
    used_ = data.input_frames_used;
    src_float_to_short_array(outFloat_.data(), out_.data(), static_cast<int>(data.output_frames_gen));
    return data.output_frames_gen;
}

PlaybackConverter::PlaybackConverter(double deviceRate, double ppm, PlaybackQueue& queue)
    : queue_(queue),
      ratio_(deviceRate * (1.0 + ppm * 1e-6) / kDeviceSampleRate),
      in16_(kPiece / 4),
      in_(kPiece / 4),
      out_(kPiece) {
    int error = 0;
    state_.reset(src_callback_new(&PlaybackConverter::Pull, kQuality, 1, &error, this));
}

long PlaybackConverter::Pull(void* self, float** data) {
    auto* converter = static_cast<PlaybackConverter*>(self);
    const auto n = static_cast<unsigned long>(converter->in16_.size());
    converter->queue_.Play(converter->in16_.data(), n, converter->sink_);
    src_short_to_float_array(converter->in16_.data(), converter->in_.data(), static_cast<int>(n));
    *data = converter->in_.data();
    // A count of 0 would tell the library that the input has ended; this is 256 whether or not a
    // buffer was queued.
    return static_cast<long>(n);
}

void PlaybackConverter::Render(std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink) {
    // Pull runs inside src_callback_read and is handed only `this`, so the sink must be in place
    // before the loop.
    sink_ = sink;
    while (frames > 0) {
        const long want = static_cast<long>(std::min<unsigned long>(frames, out_.size()));
        const long got = src_callback_read(state_.get(), ratio_, want, out_.data());
        if (got <= 0) {
            std::fill_n(samples, frames, std::int16_t{0});
            return;
        }
        src_float_to_short_array(out_.data(), samples, static_cast<int>(got));
        samples += got;
        frames -= static_cast<unsigned long>(got);
    }
}

}  // namespace quellmark
