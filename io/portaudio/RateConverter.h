#pragma once
#include <samplerate.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "io/AudioService.h"
#include "io/portaudio/PlaybackQueue.h"

namespace quellmark {

// Frees libsamplerate's state.
struct SrcStateDeleter {
    void operator()(SRC_STATE* state) const { src_delete(state); }
};
using SrcState = std::unique_ptr<SRC_STATE, SrcStateDeleter>;

// The sound card's samples at its own rate to the station's 11025 samples/s.
// Everything is allocated when it is made; Convert allocates nothing and runs
// in bounded time, so it may run in the audio callback.
class CaptureConverter {
public:
    // `ppm`: how fast the card's clock runs, in parts per million.
    CaptureConverter(double deviceRate, double ppm);
    bool Ok() const { return state_ != nullptr; }
    // Forgets the samples held from before, with the stream stopped.
    void Reset() { src_reset(state_.get()); }

    // Converts one callback's samples (null: silence) and hands the result
    // on to `deliver(const std::int16_t*, unsigned long)`, in pieces.
    template <typename Deliver>
    void Convert(const std::int16_t* samples, unsigned long frames, Deliver&& deliver) {
        while (frames > 0) {
            const long n = ConvertPiece(samples, frames);
            const unsigned long used = static_cast<unsigned long>(used_);
            if (n > 0) deliver(out_.data(), static_cast<unsigned long>(n));
            if (used == 0 && n <= 0) break;  // the library refused: drop the rest rather than spin
            frames -= used;
            if (samples != nullptr) samples += used;
        }
    }

private:
    long ConvertPiece(const std::int16_t* samples, unsigned long frames);

    SrcState state_;
    double ratio_;
    long used_ = 0;
    std::vector<float> in_;
    std::vector<float> outFloat_;
    std::vector<std::int16_t> out_;
};

// The station's 11025 samples/s from the playback queue to the sound card's
// own rate. Pulls from the queue as the library needs input; allocates
// nothing after it is made.
class PlaybackConverter {
public:
    PlaybackConverter(double deviceRate, double ppm, PlaybackQueue& queue);
    bool Ok() const { return state_ != nullptr; }
    // Forgets the samples held from before, with the stream stopped.
    void Reset() { src_reset(state_.get()); }

    // Fills `frames` samples at the card's rate.
    void Render(std::int16_t* samples, unsigned long frames, AudioCompletionSink* sink);

private:
    static long Pull(void* self, float** data);

    PlaybackQueue& queue_;
    SrcState state_;
    double ratio_;
    AudioCompletionSink* sink_ = nullptr;
    std::vector<std::int16_t> in16_;
    std::vector<float> in_;
    std::vector<float> out_;
};

}  // namespace quellmark
