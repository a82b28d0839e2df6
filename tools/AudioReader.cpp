/*
 * Opens a sound file through libsndfile and hands its audio out in fixed-size blocks of 16-bit
 * mono samples. Open must succeed before any read, because it chooses between two paths. Audio
 * already in the target layout is read straight into the caller's slot, while everything else goes
 * through Refill, which reduces it to one float channel, resamples it if the rate differs and
 * queues the result through Keep. ReadConverted then cuts slots from that queue, so input reads
 * and output slots need not line up.
 */
#include "tools/AudioReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quellmark {
namespace {

// Clamping comes before rounding because the positive side is one step short: 1.0 scales to 32768,
// which a 16-bit sample cannot hold, and becomes 32767, while -1.0 fits exactly as -32768.
std::int16_t ToSample(float normalised) {
    const double scaled = std::clamp(static_cast<double>(normalised) * 32768.0, -32768.0, 32767.0);
    return static_cast<std::int16_t>(std::lrint(scaled));
}

std::string Channels(int count) { return std::to_string(count) + (count == 1 ? " channel" : " channels"); }

}  // namespace

AudioReader::~AudioReader() {
    // An Open that fails after sf_open leaves the handle set, so it is released here too.
    if (file_) sf_close(file_);
}

bool AudioReader::Open(const std::string& path, std::string& error, ChannelChoice channel) {
    // libsndfile's own messages do not tell a missing file from a foreign
    // one, so the file is checked for readability first.
    if (path != "-") {
        std::FILE* probe = std::fopen(path.c_str(), "rb");
        if (!probe) {
            error = std::string("cannot open: ") + std::strerror(errno);
            return false;
        }
        std::fclose(probe);
        struct stat status {};
        // Opening a directory for reading can succeed on POSIX systems, so the probe above does
        // not rule one out.
        if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            error = "cannot open: is a directory";
            return false;
        }
    }

    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!file_) {
        error = std::string("not a readable audio file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "not a readable audio file (no channels or no sample rate)";
        return false;
    }
    channels_ = info.channels;
    if (channel != ChannelChoice::Mix && channels_ < 2) {
        error = std::string("--channel ") + (channel == ChannelChoice::Left ? "left" : "right") +
                " needs two channels or more; the file has 1";
        return false;
    }
    taken_ = channel == ChannelChoice::Left ? 0 : channel == ChannelChoice::Right ? 1 : -1;
    // libsndfile reports SF_COUNT_MAX when it cannot tell the length; frames_ then stays empty and
    // reading runs until no more data comes.
    if (info.frames >= 0 && info.frames != SF_COUNT_MAX) frames_ = info.frames;
    const bool sixteenBits = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    if (sixteenBits && channels_ == 1 && info.samplerate == kDeviceSampleRate) return true;

    converting_ = true;
    resampling_ = info.samplerate != kDeviceSampleRate;
    // Output samples per input sample: a 44100 samples/s file gives 0.25, so 1024 frames read
    // become about 256.
    const double ratio = static_cast<double>(kDeviceSampleRate) / info.samplerate;
    if (resampling_) {
        if (!src_is_valid_ratio(ratio)) {
            error = "cannot convert " + std::to_string(info.samplerate) + " samples/s to " +
                    std::to_string(kDeviceSampleRate);
            return false;
        }
        if (!resampler_.Open(ratio, SRC_SINC_BEST_QUALITY, error)) return false;
    }
    interleaved_.assign(static_cast<std::size_t>(kReadFrames) * static_cast<std::size_t>(channels_), 0.0f);
    // Room for a slot's worth left over, the output of one read and the
    // converter's last pieces, so that reading never allocates.
    pending_.reserve(static_cast<std::size_t>(kBlockSize + std::ceil(ratio * kReadFrames)) + 16384);

    note_ = "converted to 16-bit mono at " + std::to_string(kDeviceSampleRate) + " samples/s from " +
            Channels(channels_) + (sixteenBits ? "" : " of other than 16-bit samples") + " at " +
            std::to_string(info.samplerate) + " samples/s";
    if (taken_ == 0) note_ += " (left channel taken)";
    if (taken_ == 1) note_ += " (right channel taken)";
    if (taken_ < 0 && channels_ > 1) note_ += " (channels mixed)";
    return true;
}

std::optional<std::int64_t> AudioReader::SlotCount() const {
    if (converting_ || !frames_) return std::nullopt;
    // Rounds up, so that one frame beyond two full blocks counts as three slots.
    const std::int64_t slots = *frames_ / kBlockSize + (*frames_ % kBlockSize != 0 ? 1 : 0);
    // A count no image could be that tall is as good as unknown.
    if (slots > INT_MAX) return std::nullopt;
    return slots;
}

int AudioReader::ReadSlot(std::int16_t* slot, std::string& error) {
    return converting_ ? ReadConverted(slot, error) : ReadDirect(slot, error);
}

int AudioReader::ReadDirect(std::int16_t* slot, std::string& error) {
    std::int64_t wanted = kBlockSize;
    // Stopping at the announced length makes a normal end return 0 here; another read would find
    // nothing and be reported below as missing data.
    if (frames_) wanted = std::min<std::int64_t>(wanted, *frames_ - framesRead_);
    if (wanted <= 0) return 0;
    int filled = 0;
    while (filled < wanted) {
        const sf_count_t got = sf_readf_short(file_, slot + filled, wanted - filled);
        if (got <= 0) break;
        filled += static_cast<int>(got);
    }
    if (sf_error(file_) != SF_ERR_NO_ERROR) {
        error = std::string("read error (") + sf_strerror(file_) + ")";
        return -1;
    }
    // Data that stops inside a slot is still delivered, padded; the error comes on the next call,
    // when nothing at all can be read.
    if (filled == 0 && frames_) {
        error = "audio data ends before the length the file announces";
        return -1;
    }
    framesRead_ += filled;
    std::fill(slot + filled, slot + kBlockSize, std::int16_t{0});
    return filled;
}

int AudioReader::ReadConverted(std::int16_t* slot, std::string& error) {
    // One refill may yield less than a slot, or nothing while the resampler is still filling,
    // hence the loop.
    while (pending_.size() - pendingStart_ < static_cast<std::size_t>(kBlockSize) && !inputEnded_)
        if (!Refill(error)) return -1;
    const int count = static_cast<int>(std::min<std::size_t>(pending_.size() - pendingStart_, kBlockSize));
    for (int i = 0; i < count; ++i) slot[i] = ToSample(pending_[pendingStart_ + static_cast<std::size_t>(i)]);
    std::fill(slot + count, slot + kBlockSize, std::int16_t{0});
    pendingStart_ += static_cast<std::size_t>(count);
    return count;
}

bool AudioReader::Refill(std::string& error) {
    const sf_count_t got = sf_readf_float(file_, interleaved_.data(), kReadFrames);
    if (sf_error(file_) != SF_ERR_NO_ERROR) {
        error = std::string("read error (") + sf_strerror(file_) + ")";
        return false;
    }
    const long frames = got > 0 ? static_cast<long>(got) : 0;
    for (long f = 0; f < frames; ++f) {
        const float* frame = &interleaved_[static_cast<std::size_t>(f) * static_cast<std::size_t>(channels_)];
        if (taken_ >= 0) {
            mono_[static_cast<std::size_t>(f)] = frame[taken_];
        } else {
            // Dividing by the channel count keeps the mix within the range of its inputs: 0.5 and
            // -0.1 give 0.2.
            double sum = 0.0;
            for (int c = 0; c < channels_; ++c) sum += frame[c];
            mono_[static_cast<std::size_t>(f)] = static_cast<float>(sum / channels_);
        }
    }
    // Only an empty read marks the end, so a short last read is processed normally and one further
    // call, with zero frames, drains the resampler.
    inputEnded_ = frames == 0;
    if (!resampling_) return Keep(mono_.data(), frames);
    return resampler_.Process(
        mono_.data(), frames, inputEnded_, [this](const float* piece, long made) { return Keep(piece, made); },
        error);
}

bool AudioReader::Keep(const float* samples, long count) {
    // Drops samples already delivered. ReadConverted refills only when less than a slot is left,
    // so few samples have to move.
    if (pendingStart_ > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingStart_));
        pendingStart_ = 0;
    }
    pending_.insert(pending_.end(), samples, samples + count);
    return true;
}

}  // namespace quellmark
