/*
 * Resolves the path through its links, picks the permissions, fills a temporary file and renames
 * it over the target. Each failure returns at once with a message, and once the temporary file
 * exists a failure also removes it. Success is the empty string.
 */
#include "station/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "io/FollowLinks.h"

namespace quellmark {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::strerror(error); }

// A write may take only part of the text, so the part taken is cut off the front and the rest
// tried again; an interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::string_view content) {
    const FollowedPath followed = FollowLinks(path);
    if (!followed.Ok()) return "cannot follow the link " + followed.brokenLink + ": " + followed.error.message();
    const std::string& target = followed.target;
    mode_t mode = NewFileMode();
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return "cannot replace " + target + ": " + ErrnoText(EISDIR);
        if (!S_ISREG(info.st_mode)) return "cannot replace " + target + ": not a regular file";
        mode = info.st_mode & 07777;
    }

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return "cannot create a file beside " + target + ": " + ErrnoText(errno);
    const bool written = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Kept here because close may overwrite errno before the message is built.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int reason = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return "cannot write " + target + ": " + ErrnoText(reason);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        return "cannot replace " + target + ": " + ErrnoText(reason);
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = fs::path(target).parent_path().string();
    // A bare file name has no parent path, so "." stands in. The new file is already in place, so
    // a failure here is not reported.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace quellmark
