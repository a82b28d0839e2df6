/*
 * Takes an exclusive kernel lock on a file in the station folder and keeps its descriptor open for
 * the object's life. Failure leaves fd_ at -1 and a sentence in refusal_.
 */
#include "station/StationFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quellmark {

StationFolderLock::StationFolderLock(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kFolderLockName).string();
    // Opened without O_TRUNC, as the file may name a running holder. O_CLOEXEC keeps started
    // programs from inheriting the descriptor, which would hold the lock after this process ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        refusal_ = "cannot lock the station folder " + folder + " (" + path + ": " + std::strerror(errno) + ")";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int error = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        std::string pid(holder, n > 0 ? static_cast<std::size_t>(n) : 0);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        if (error == EWOULDBLOCK) {
            refusal_ = "another Quellmark" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                       " is running with the station folder " + folder +
                       "; close it first, or start this one with its own --station-dir";
        } else {
            refusal_ = "cannot lock the station folder " + folder + " (" + std::strerror(error) + ")";
        }
        return;
    }
    const std::string self = std::to_string(::getpid()) + "\n";
    // Emptied before writing: "987" written over "12345" would otherwise leave a stray "5" line.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, self.data(), self.size(), 0) != static_cast<ssize_t>(self.size())) {
        // The lock holds without the note of who holds it.
    }
    fd_ = fd;
}

StationFolderLock::~StationFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace quellmark
