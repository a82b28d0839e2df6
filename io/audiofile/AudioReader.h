#pragma once
#include <sndfile.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "io/audiofile/StreamResampler.h"

namespace quellmark {

// Which channel of a recording the receive chain hears.
enum class ChannelChoice { Mix, Left, Right };

// How a file is opened: which channel is heard, at which rate, and whether
// only a regular file is read (the station: a FIFO with no writer would hold
// the open, a device never ends).
struct AudioReadChoices {
    ChannelChoice channel = ChannelChoice::Mix;
    int samplesPerSecond = kDeviceSampleRate;
    bool regularFileOnly = false;
};

// Reads an audio file ("-": standard input) as the receive chain takes it:
// 16-bit mono, by default at 11025 samples/s, one capture slot or any count
// of samples at a time. A file in that layout (16-bit samples, one channel,
// the rate asked for) passes through untouched. Anything else libsndfile
// reads is mixed to mono (or one channel is taken), converted to the rate by
// libsamplerate's best sinc converter and rounded to 16 bits. A stream of
// unknown length (a pipe, a cut Ogg file) is read to its end.
class AudioReader {
public:
    AudioReader() = default;
    AudioReader(const AudioReader&) = delete;
    AudioReader& operator=(const AudioReader&) = delete;
    ~AudioReader();

    // Opens the file; on failure `error` names the problem (without the
    // file name).
    bool Open(const std::string& path, std::string& error, ChannelChoice channel = ChannelChoice::Mix);
    bool Open(const std::string& path, std::string& error, const AudioReadChoices& choices);

    // What the conversion does, for a note on standard error; empty when the
    // file passes through untouched.
    const std::string& ConversionNote() const { return note_; }

    // Slots the file fills (the last one possibly partly), when known before
    // reading: for a file that passes through and announces its length.
    std::optional<std::int64_t> SlotCount() const;
    // Samples the file gives at the rate asked for, as its header announces
    // them (converted files: to within the converter's rounding).
    std::optional<std::int64_t> SampleCount() const;

    // Reads the next slot, zero-padding a final partial one. Returns how many
    // of its samples come from the file (1 to kBlockSize), 0 after the last
    // slot, or -1 with `error` on failure (also when the audio ends before
    // the length the file announces).
    int ReadSlot(std::int16_t* slot, std::string& error);
    // Reads up to `count` samples (fewer only at the end), without padding:
    // how many were read, or -1 with `error`.
    long Read(std::int16_t* samples, long count, std::string& error);
    // Moves ahead to output sample `sample` (never back). A converted file is
    // sought in the source and the converter restarted there, so the samples
    // after it match a continuous reading to within a fraction of a sample.
    bool SkipTo(std::int64_t sample, std::string& error);
    std::int64_t Position() const { return position_; }

private:
    static constexpr int kReadFrames = 1024;

    long ReadDirect(std::int16_t* samples, long count, std::string& error);
    long ReadConverted(std::int16_t* samples, long count, std::string& error);
    bool OpenFile(const std::string& path, bool regularFileOnly, SF_INFO& info, std::string& error);
    bool Refill(std::string& error);
    bool Keep(const float* samples, long count);

    SNDFILE* file_ = nullptr;
    int fd_ = -1;  // ours, closed after the file; -1 for standard input
    int channels_ = 1;
    int rate_ = kDeviceSampleRate;
    double ratio_ = 1.0;
    bool seekable_ = false;
    std::int64_t position_ = 0;  // output samples handed out or skipped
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
