#include "tools/WavFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Tables.h"

namespace quellmark {

AudioReader::~AudioReader() {
    if (file_) sf_close(file_);
}

bool AudioReader::Open(const std::string& path, std::string& error) {
    // libsndfile's own messages do not tell a missing file from a foreign
    // one, so the file is checked for readability first.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        error = "cannot open: is a directory";
        return false;
    }

    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (!file_) {
        error = std::string("not a readable audio file (") + sf_strerror(nullptr) + ")";
        return false;
    }
    if (info.channels != 1 || info.samplerate != kDeviceSampleRate) {
        error = "found " + std::to_string(info.channels) + (info.channels == 1 ? " channel" : " channels") +
                " at " + std::to_string(info.samplerate) + " samples/s; mono at " +
                std::to_string(kDeviceSampleRate) + " samples/s is needed";
        return false;
    }
    frames_ = info.frames;
    return true;
}

std::int64_t AudioReader::SlotCount() const { return (frames_ + kBlockSize - 1) / kBlockSize; }

bool AudioReader::ReadSlot(std::int16_t* slot, std::string& error) {
    int filled = 0;
    while (filled < kBlockSize) {
        const sf_count_t got = sf_readf_short(file_, slot + filled, kBlockSize - filled);
        if (got <= 0) break;
        filled += static_cast<int>(got);
    }
    if (sf_error(file_) != SF_ERR_NO_ERROR) {
        error = std::string("read error (") + sf_strerror(file_) + ")";
        return false;
    }
    if (filled == 0) {
        error = "audio data ends before the length the file announces";
        return false;
    }
    std::fill(slot + filled, slot + kBlockSize, std::int16_t{0});
    return true;
}

WavWriter::~WavWriter() {
    if (file_) sf_close(file_);
}

bool WavWriter::Create(const std::string& path, std::string& error) {
    if (!output_.Create(path, error)) return false;
    SF_INFO info{};
    info.samplerate = kDeviceSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open_fd(output_.Descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (!file_) {
        error = std::string("cannot write output (") + sf_strerror(nullptr) + ")";
        output_.Discard();
        return false;
    }
    return true;
}

bool WavWriter::Write(const std::int16_t* samples, int count, std::string& error) {
    if (sf_writef_short(file_, samples, count) != count) {
        error = std::string("cannot write output (") + sf_strerror(file_) + ")";
        return false;
    }
    return true;
}

bool WavWriter::Commit(std::string& error) {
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
