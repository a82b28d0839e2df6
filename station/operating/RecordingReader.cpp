#include "station/operating/RecordingReader.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/OnAir.h"

namespace quellmark {

RecordingReader::~RecordingReader() {
    if (file_ != nullptr) sf_close(file_);
    if (fd_ >= 0) ::close(fd_);
}

std::string RecordingReader::Open(const std::string& path) {
    // Opened without waiting (a FIFO with no writer would hold the open for
    // good) and read only when it is a regular file: a FIFO, a device or a
    // directory never ends or never holds audio.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path + ": " + std::strerror(errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return path + ": not a regular file";
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor stays ours (closed after the file), so that it is
    // closed exactly once whatever the library did on a failure.
    fd_ = fd;
    SF_INFO info{};
    file_ = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file_ == nullptr) return path + ": " + sf_strerror(nullptr);
    if (info.channels != 1 || info.samplerate != kDeviceSampleRate) {
        sf_close(file_);
        file_ = nullptr;
        return path + ": not mono audio at 11025 samples/s (" + std::to_string(info.channels) + " channels at " +
               std::to_string(info.samplerate) + " samples/s)";
    }
    blocks_ = (static_cast<std::int64_t>(info.frames) + kBlockSize - 1) / kBlockSize;
    return {};
}

bool RecordingReader::Next(std::array<std::int16_t, kBlockSize>& block) {
    if (file_ == nullptr) return false;
    const sf_count_t read = sf_read_short(file_, block.data(), static_cast<sf_count_t>(block.size()));
    if (read <= 0) return false;
    for (auto i = static_cast<std::size_t>(read); i < block.size(); ++i) block[i] = 0;
    return true;
}

}  // namespace quellmark
