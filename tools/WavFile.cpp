/*
 * Streams samples through libsndfile into a TempOutput. Create comes first, then any number of
 * writes, then Commit; without Commit the temporary is removed on destruction.
 */
#include "tools/WavFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Tables.h"

namespace quellmark {

WavWriter::~WavWriter() {
    // Runs before output_ is destroyed, so libsndfile finishes while its descriptor is still open.
    if (file_) sf_close(file_);
}

bool WavWriter::Create(const std::string& path, std::string& error) {
    if (!output_.Create(path, error)) return false;
    SF_INFO info{};
    info.samplerate = kDeviceSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // SF_FALSE leaves the descriptor's ownership with output_, which closes it.
    file_ = sf_open_fd(output_.Descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (!file_) {
        error = std::string("cannot write output (") + sf_strerror(nullptr) + ")";
        output_.Discard();
        return false;
    }
    return true;
}

bool WavWriter::Write(const std::int16_t* samples, int count, std::string& error) {
    // The call counts frames, which equal samples in a mono file.
    if (sf_writef_short(file_, samples, count) != count) {
        error = std::string("cannot write output (") + sf_strerror(file_) + ")";
        return false;
    }
    return true;
}

bool WavWriter::Commit(std::string& error) {
    // Closing completes the WAV header, so it must precede the rename in output_.Commit.
    const int closed = sf_close(file_);
    file_ = nullptr;
    if (closed != 0) {
        error = std::string("cannot write output (") + sf_error_number(closed) + ")";
        output_.Discard();
        return false;
    }
    return output_.Commit(error);
}

}  // namespace quellmark
