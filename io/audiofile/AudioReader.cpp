/*
 * Turns an audio file or standard input into 16-bit mono samples at a chosen rate. Open picks one
 * of two paths: a file already in that layout is read straight by ReadDirect, anything else by
 * ReadConverted, which draws on pending_, a float buffer that Refill tops up with mono samples,
 * resampled where the rates differ. Read chooses between the two and advances position_, the
 * output count that SkipTo steers by. Open must succeed before any reading, since it sets up file_
 * and the buffers.
 */
#include "io/audiofile/AudioReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quellmark {
namespace {

// Clamps before rounding, because 1.0 scales to 32768, one more than 16 bits hold: it gives 32767,
// while -1.0 gives -32768 and 0.5 gives 16384.
std::int16_t ToSample(float normalised) {
    const double scaled = std::clamp(static_cast<double>(normalised) * 32768.0, -32768.0, 32767.0);
    return static_cast<std::int16_t>(std::lrint(scaled));
}

std::string Channels(int count) { return std::to_string(count) + (count == 1 ? " channel" : " channels"); }

}  // namespace

AudioReader::~AudioReader() {
    // The file goes first because it reads through fd_; sf_open_fd was given SF_FALSE, so closing
    // the descriptor is left to us.
    if (file_) sf_close(file_);
    if (fd_ >= 0) ::close(fd_);
}

bool AudioReader::Open(const std::string& path, std::string& error, ChannelChoice channel) {
    AudioReadChoices choices;
    choices.channel = channel;
    return Open(path, error, choices);
}

bool AudioReader::OpenFile(const std::string& path, bool regularFileOnly, SF_INFO& info, std::string& error) {
    if (path == "-") {
        file_ = sf_open("-", SFM_READ, &info);
    } else {
        // Opened here rather than by libsndfile, whose messages do not tell a
        // missing file from a foreign one. Without waiting when only a
        // regular file will do: a FIFO with no writer would hold the open.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularFileOnly ? O_NONBLOCK : 0));
        if (fd < 0) {
            error = std::string("cannot open: ") + std::strerror(errno);
            return false;
        }
        // Stored before the checks, so that a failure below leaves the closing to the destructor.
        fd_ = fd;
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            error = std::string("cannot open: ") + std::strerror(errno);
            return false;
        }
        if (regularFileOnly) {
            if (!S_ISREG(status.st_mode)) {
                error = "not a regular file";
                return false;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
        if (S_ISDIR(status.st_mode)) {
            error = "cannot open: is a directory";
            return false;
        }
        file_ = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    }
    if (!file_) {
        error = std::string("not a readable audio file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    return true;
}

bool AudioReader::Open(const std::string& path, std::string& error, const AudioReadChoices& choices) {
    SF_INFO info{};
    if (!OpenFile(path, choices.regularFileOnly, info, error)) return false;
    if (info.channels < 1 || info.samplerate < 1) {
        error = "not a readable audio file (no channels or no sample rate)";
        return false;
    }
    channels_ = info.channels;
    rate_ = choices.samplesPerSecond;
    seekable_ = info.seekable != 0;
    const ChannelChoice channel = choices.channel;
    if (channel != ChannelChoice::Mix && channels_ < 2) {
        error = std::string("--channel ") + (channel == ChannelChoice::Left ? "left" : "right") +
                " needs two channels or more; the file has 1";
        return false;
    }
    taken_ = channel == ChannelChoice::Left ? 0 : channel == ChannelChoice::Right ? 1 : -1;
    // SF_COUNT_MAX stands for an unknown length; frames_ then stays empty and the audio is read
    // until it runs out.
    if (info.frames >= 0 && info.frames != SF_COUNT_MAX) frames_ = info.frames;
    const bool sixteenBits = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    // Returning here leaves converting_ false and note_ empty, which is what sends Read to
    // ReadDirect and lets SlotCount answer.
    if (sixteenBits && channels_ == 1 && info.samplerate == rate_) return true;

    converting_ = true;
    resampling_ = info.samplerate != rate_;
    // Output samples for each source frame: 44100 to 11025 gives 0.25, so a read of 1024 frames
    // makes about 256 samples.
    ratio_ = static_cast<double>(rate_) / info.samplerate;
    if (resampling_) {
        if (!src_is_valid_ratio(ratio_)) {
            error = "cannot convert " + std::to_string(info.samplerate) + " samples/s to " + std::to_string(rate_);
            return false;
        }
        if (!resampler_.Open(ratio_, SRC_SINC_BEST_QUALITY, error)) return false;
    }
    interleaved_.assign(static_cast<std::size_t>(kReadFrames) * static_cast<std::size_t>(channels_), 0.0f);
    // Room for a slot's worth left over, the output of one read and the
    // converter's last pieces, so that reading never allocates.
    pending_.reserve(static_cast<std::size_t>(kBlockSize + std::ceil(ratio_ * kReadFrames)) + 16384);

    note_ = "converted to 16-bit mono at " + std::to_string(rate_) + " samples/s from " + Channels(channels_) +
            (sixteenBits ? "" : " of other than 16-bit samples") + " at " + std::to_string(info.samplerate) +
            " samples/s";
    if (taken_ == 0) note_ += " (left channel taken)";
    if (taken_ == 1) note_ += " (right channel taken)";
    if (taken_ < 0 && channels_ > 1) note_ += " (channels mixed)";
    return true;
}

std::optional<std::int64_t> AudioReader::SlotCount() const {
    if (converting_ || !frames_) return std::nullopt;
    // Rounds up so that a partial last slot counts: 2 * kBlockSize + 1 frames make 3 slots.
    const std::int64_t slots = *frames_ / kBlockSize + (*frames_ % kBlockSize != 0 ? 1 : 0);
    // A count no image could be that tall is as good as unknown.
    if (slots > INT_MAX) return std::nullopt;
    return slots;
}

std::optional<std::int64_t> AudioReader::SampleCount() const {
    if (!frames_) return std::nullopt;
    if (!resampling_) return *frames_;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(*frames_) * ratio_));
}

int AudioReader::ReadSlot(std::int16_t* slot, std::string& error) {
    // Both readings fill all they are asked for unless the audio ends, so a
    // short slot is the last one.
    const long filled = Read(slot, kBlockSize, error);
    if (filled < 0) return -1;
    std::fill(slot + filled, slot + kBlockSize, std::int16_t{0});
    return static_cast<int>(filled);
}

long AudioReader::Read(std::int16_t* samples, long count, std::string& error) {
    const long got = converting_ ? ReadConverted(samples, count, error) : ReadDirect(samples, count, error);
    if (got > 0) position_ += got;
    return got;
}

long AudioReader::ReadDirect(std::int16_t* samples, long count, std::string& error) {
    std::int64_t wanted = count;
    // Never asks beyond the announced length; once that is reached, wanted is 0 and the call
    // reports a normal end.
    if (frames_) wanted = std::min<std::int64_t>(wanted, *frames_ - framesRead_);
    if (wanted <= 0) return 0;
    long filled = 0;
    while (filled < wanted) {
        const sf_count_t got = sf_readf_short(file_, samples + filled, wanted - filled);
        if (got <= 0) break;
        filled += static_cast<long>(got);
    }
    if (sf_error(file_) != SF_ERR_NO_ERROR) {
        error = std::string("read error (") + sf_strerror(file_) + ")";
        return -1;
    }
    // Only an empty read counts as cut short: if 100 of 300 wanted frames arrive, they are
    // returned, and the next call, finding none, fails.
    if (filled == 0 && frames_) {
        error = "audio data ends before the length the file announces";
        return -1;
    }
    framesRead_ += filled;
    return filled;
}

long AudioReader::ReadConverted(std::int16_t* samples, long count, std::string& error) {
    long filled = 0;
    while (filled < count) {
        // Refills only when everything converted has been handed out, then tests again, since a
        // refill may add nothing while the resampler is still gathering input.
        if (pendingStart_ == pending_.size()) {
            // Tested only with the buffer used up, so the resampler's last pieces still reach the
            // caller after the source has ended.
            if (inputEnded_) break;
            if (!Refill(error)) return -1;
            continue;
        }
        const long n = static_cast<long>(std::min<std::size_t>(pending_.size() - pendingStart_,
                                                                static_cast<std::size_t>(count - filled)));
        for (long i = 0; i < n; ++i) samples[filled + i] = ToSample(pending_[pendingStart_ + static_cast<std::size_t>(i)]);
        pendingStart_ += static_cast<std::size_t>(n);
        filled += n;
    }
    return filled;
}

bool AudioReader::SkipTo(std::int64_t sample, std::string& error) {
    if (sample <= position_) return true;
    if (seekable_) {
        // The converter needs the source before the point to give its first
        // samples right: it is restarted that far ahead of it, and what it
        // makes until the point is dropped below.
        constexpr std::int64_t kConverterLeadIn = 2048;
        std::int64_t source = sample;
        // At ratio 0.25, sample 100000 lies at source frame 400000; reading restarts at 397952,
        // which is output sample 99488, and the loop below drops the 512 samples between.
        if (resampling_)
            source = std::max<std::int64_t>(
                0, static_cast<std::int64_t>(std::floor(static_cast<double>(sample) / ratio_)) - kConverterLeadIn);
        if (frames_) source = std::min(source, *frames_);
        if (sf_seek(file_, static_cast<sf_count_t>(source), SEEK_SET) >= 0) {
            framesRead_ = source;
            // What was held from before the seek must go: old samples or converter history would
            // sound after the new point, and a set end mark would stop the reading there.
            pending_.clear();
            pendingStart_ = 0;
            inputEnded_ = false;
            if (resampling_) resampler_.Reset();
            // Without resampling the target counts as reached even past the end, where source was
            // held to the file's length and the next read gives 0.
            position_ = resampling_ ? std::min(sample, static_cast<std::int64_t>(std::llround(source * ratio_))) : sample;
        }
    }
    // What is left (all of it on a stream that cannot seek) is read and dropped.
    std::array<std::int16_t, 512> scratch{};
    while (position_ < sample) {
        const long got = Read(scratch.data(), static_cast<long>(std::min<std::int64_t>(512, sample - position_)), error);
        if (got < 0) return false;
        // The audio ended before the target. That is no error: position_ moves there anyway and
        // later reads return 0.
        if (got == 0) {
            position_ = sample;
            break;
        }
    }
    return true;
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
            // Averaging keeps the mix within the range of its channels, so it cannot clip where
            // they did not: 0.5 and -0.1 give 0.2.
            double sum = 0.0;
            for (int c = 0; c < channels_; ++c) sum += frame[c];
            mono_[static_cast<std::size_t>(f)] = static_cast<float>(sum / channels_);
        }
    }
    // Only a read of no frames ends the input, not a short one. That last empty pass still goes to
    // the resampler, telling it to give up what it holds.
    inputEnded_ = frames == 0;
    if (!resampling_) return Keep(mono_.data(), frames);
    return resampler_.Process(
        mono_.data(), frames, inputEnded_, [this](const float* piece, long made) { return Keep(piece, made); },
        error);
}

// Drops the used samples before appending. Refill runs only when all are used, so the erase
// empties the buffer without moving anything, and further pieces of the same refill are added
// behind the first. Returns true because false would make the resampler's Process stop and fail.
bool AudioReader::Keep(const float* samples, long count) {
    if (pendingStart_ > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingStart_));
        pendingStart_ = 0;
    }
    pending_.insert(pending_.end(), samples, samples + count);
    return true;
}

}  // namespace quellmark
