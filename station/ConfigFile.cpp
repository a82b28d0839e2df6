#include "station/ConfigFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace quellmark {

namespace {

bool IsTokenSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Reads the next token into `field`, keeping as many characters as it holds.
// Returns false when the file ends before a token starts.
template <std::size_t N>
bool ReadToken(std::FILE* file, std::array<char, N>& field) {
    int c = std::getc(file);
    while (c != EOF && IsTokenSpace(c)) c = std::getc(file);
    if (c == EOF) return false;
    std::size_t n = 0;
    for (; c != EOF && !IsTokenSpace(c); c = std::getc(file)) {
        if (n < N - 1) field[n++] = static_cast<char>(c);
    }
    field[n] = '\0';
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

ConfigReadResult ReadStationConfigFile(const std::string& path, StationConfig& config) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {ConfigReadStatus::Missing, 0};
        return {ConfigReadStatus::Unreadable, errno};
    }
    std::FILE* raw = std::fopen(path.c_str(), "rb");
    if (raw == nullptr) return {ConfigReadStatus::Unreadable, errno};
    const std::unique_ptr<std::FILE, FileCloser> file(raw);

    StationConfig read = config;
    if (ReadToken(raw, read.callsign)) ReadToken(raw, read.pttPortName);
    if (std::ferror(raw)) return {ConfigReadStatus::Unreadable, errno};
    config = read;
    return {ConfigReadStatus::Read, 0};
}

bool WriteStationConfigFile(const std::string& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace quellmark
