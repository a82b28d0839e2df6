/*
 * Gives the device tests temporary WAV files, sample data to put in them and a way to read them
 * back through libsndfile. A test makes a TempPath first and hands its c_str() to the reader,
 * writer or device, so the object has to outlive them.
 */
#pragma once
#include <sndfile.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace quellmark::testing {

// A file name in a fresh directory, removed with the object.
class TempPath {
public:
    explicit TempPath(const char* name) {
        char pattern[] = "/tmp/quellmark-devices-XXXXXX";
        const char* dir = mkdtemp(pattern);
        dir_ = dir != nullptr ? dir : "/tmp";
        path_ = dir_ + "/" + name;
    }
    ~TempPath() {
        // The file has to go first, as rmdir removes only an empty directory.
        unlink(path_.c_str());
        rmdir(dir_.c_str());
    }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string dir_;
    std::string path_;
};

inline std::vector<std::int16_t> Ramp(std::size_t count) {
    std::vector<std::int16_t> samples(count);
    // Values run from 1 to 20000, so none is silence and all fit 16 bits: index 0 gives 1, index
    // 540 gives 19981, and index 541 wraps to 18.
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>((i * 37) % 20000 + 1);
    return samples;
}

inline bool WriteWav(const char* path, const std::vector<std::int16_t>& interleaved, int channels, int rate,
                     int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path, SFM_WRITE, &info);
    if (file == nullptr) return false;
    // libsndfile counts frames, one sample per channel: 600 samples in two channels are 300
    // frames.
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    const bool ok = sf_writef_short(file, interleaved.data(), frames) == frames;
    sf_close(file);
    return ok;
}

// The whole file as 16-bit mono samples; false if it is not readable audio.
inline bool ReadWav(const char* path, std::vector<std::int16_t>& samples, SF_INFO& info) {
    info = SF_INFO{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (file == nullptr) return false;
    samples.assign(static_cast<std::size_t>(info.frames * info.channels), 0);
    const sf_count_t got = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    // Cuts the buffer to what was really read, so a header that promises too much does not show up
    // as trailing zeros.
    samples.resize(static_cast<std::size_t>(got * info.channels));
    return true;
}

}  // namespace quellmark::testing
