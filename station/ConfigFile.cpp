#include "station/ConfigFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "station/FileReplacement.h"

namespace quellmark {

namespace {

bool IsTokenSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The file's bytes one at a time, through a small buffer, up to the read limit.
class BoundedReader {
public:
    explicit BoundedReader(int fd) : fd_(fd) {}

    // The next byte, or -1 at the end of the file, at the limit or on an error.
    int Get() {
        if (next_ == end_ && !Fill()) return -1;
        return static_cast<unsigned char>(buffer_[next_++]);
    }
    int Error() const { return error_; }

private:
    bool Fill() {
        if (total_ >= kConfigReadLimit || error_ != 0) return false;
        const std::size_t want = std::min(buffer_.size(), kConfigReadLimit - total_);
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_.data(), want);
        } while (n < 0 && errno == EINTR);
        if (n < 0) error_ = errno;
        if (n <= 0) return false;
        next_ = 0;
        end_ = static_cast<std::size_t>(n);
        total_ += end_;
        return true;
    }

    int fd_;
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::size_t total_ = 0;
    int error_ = 0;
};

// Reads the next token into `field`, keeping as many characters as it holds.
// Returns false when the file ends before a token starts.
template <std::size_t N>
bool ReadToken(BoundedReader& reader, std::array<char, N>& field) {
    int c = reader.Get();
    while (c >= 0 && IsTokenSpace(c)) c = reader.Get();
    if (c < 0) return false;
    std::size_t n = 0;
    for (; c >= 0 && !IsTokenSpace(c); c = reader.Get()) {
        if (n < N - 1) field[n++] = static_cast<char>(c);
    }
    field[n] = '\0';
    return true;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

ConfigReadResult Refusal(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return {ConfigReadStatus::Unreadable, EISDIR};
    return {ConfigReadStatus::NotRegularFile, 0};
}

}  // namespace

ConfigReadResult ReadStationConfigFile(const std::string& path, StationConfig& config) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {ConfigReadStatus::Missing, 0};
        return {ConfigReadStatus::Unreadable, errno};
    }
    if (!S_ISREG(info.st_mode)) return Refusal(info);
    // Without blocking: the name may have been swapped for a FIFO since, and
    // the check above is repeated on what was actually opened.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return {ConfigReadStatus::Unreadable, errno};
    if (::fstat(file.Get(), &info) != 0) return {ConfigReadStatus::Unreadable, errno};
    if (!S_ISREG(info.st_mode)) return Refusal(info);

    BoundedReader reader(file.Get());
    StationConfig read = config;
    if (ReadToken(reader, read.callsign)) ReadToken(reader, read.pttPortName);
    if (reader.Error() != 0) return {ConfigReadStatus::Unreadable, reader.Error()};
    config = read;
    return {ConfigReadStatus::Read, 0};
}

std::string CannotReadConfigMessage(const ConfigReadResult& result) {
    const std::string problem = result.status == ConfigReadStatus::NotRegularFile
                                    ? "not a regular file"
                                    : std::generic_category().message(result.error);
    return "Cannot read " + std::string(kConfigFileName) + ": " + problem;
}

std::string WriteStationConfigFile(const std::string& path, std::string_view text) {
    return ReplaceFileContents(path, text);
}

}  // namespace quellmark
