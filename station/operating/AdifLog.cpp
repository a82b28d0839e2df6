/*
 * Appends one contact to the log, opening the file anew for each call and holding no descriptor
 * between calls. The empty string of success is returned only once write, fsync and close have all
 * succeeded.
 */
#include "station/operating/AdifLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quellmark {

std::string AdifLog::Append(const LoggedContact& contact, UtcTime now) const {
    const auto failed = [this](const std::string& why) {
        return "Cannot log the contact in " + path_ + " (" + why + "); nothing was written.";
    };
    // With O_NONBLOCK a FIFO without a reader fails with ENXIO instead of hanging the program
    // here.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return failed(errno == ENXIO ? "not a regular file" : std::strerror(errno));
    struct stat info {};
    // Asked of the open descriptor, not the path, so the file checked is the file written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed("not a regular file");
    }
    std::string text = info.st_size == 0 ? AdifHeader(now, programVersion_) : std::string();
    text += AdifRecordLine(contact);
    const ssize_t written = ::write(fd, text.data(), text.size());
    // A short write sets no errno, so it is reported as a full disk.
    const int writeError = written < 0 ? errno : ENOSPC;
    if (written != static_cast<ssize_t>(text.size())) {
        // Taken back to what was there, so the next record starts whole.
        if (written > 0 && ::ftruncate(fd, info.st_size) != 0) {
            // The part stays; the next append still writes a whole line after it.
        }
        ::close(fd);
        return failed(std::strerror(writeError));
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(std::strerror(error));
    }
    if (::close(fd) != 0) return failed(std::strerror(errno));
    return {};
}

}  // namespace quellmark
