#pragma once
#include <sndfile.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "tools/StreamResampler.h"

namespace quellmark {

// Which channel of a recording the receive chain hears.
enum class ChannelChoice { Mix, Left, Right };

// Reads an audio file ("-": standard input) one capture slot at a time, as
// the receive chain takes it: 16-bit mono at 11025 samples/s. A file in that
// layout (16-bit samples, one channel, 11025 samples/s) passes through
// untouched. Anything else libsndfile reads is mixed to mono (or one channel
// is taken), converted to 11025 samples/s by libsamplerate's best sinc
// converter and rounded to 16 bits. A stream of unknown length (a pipe, a
// cut Ogg file) is read to its end.
class AudioReader {
public:
    AudioReader() = default;
    AudioReader(const AudioReader&) = delete;
    AudioReader& operator=(const AudioReader&) = delete;
    ~AudioReader();

    // Opens the file; on failure `error` names the problem (without the
    // file name).
    bool Open(const std::string& path, std::string& error, ChannelChoice channel = ChannelChoice::Mix);

    // What the conversion does, for a note on standard error; empty when the
    // file passes through untouched.
    const std::string& ConversionNote() const { return note_; }

    // Slots the file fills (the last one possibly partly), when known before
    // reading: for a file that passes through and announces its length.
    std::optional<std::int64_t> SlotCount() const;

    // Reads the next slot, zero-padding a final partial one. Returns how many
    // of its samples come from the file (1 to kBlockSize), 0 after the last
    // slot, or -1 with `error` on failure (also when the audio ends before
    // the length the file announces).
    int ReadSlot(std::int16_t* slot, std::string& error);

private:
    static constexpr int kReadFrames = 1024;

    int ReadDirect(std::int16_t* slot, std::string& error);
    int ReadConverted(std::int16_t* slot, std::string& error);
    bool Refill(std::string& error);
    bool Keep(const float* samples, long count);

    SNDFILE* file_ = nullptr;
    int channels_ = 1;
    int taken_ = -1;  // the channel taken, or -1 to mix them all
    bool converting_ = false;
    bool resampling_ = false;
    std::optional<std::int64_t> frames_;  // the announced length, when known
    std::int64_t framesRead_ = 0;
    bool inputEnded_ = false;
    std::vector<float> interleaved_;  // kReadFrames frames of every channel
    std::array<float, kReadFrames> mono_{};
    std::vector<float> pending_;  // converted samples not yet in a slot
    std::size_t pendingStart_ = 0;
    StreamResampler resampler_;
    std::string note_;
};

}  // namespace quellmark
