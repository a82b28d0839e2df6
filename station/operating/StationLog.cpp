/*
 * Appends finished lines to a size-limited file shared by several threads. Append takes the lock,
 * reopens the file if needed, rotates it if the line would not fit, then writes. The Locked
 * methods expect mutex_ to be held, and problem_ runs under it too, so the callback must not
 * append to this log.
 */
#include "station/operating/StationLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quellmark {

StationLog::StationLog(std::string path, Problem problem, std::uintmax_t maxBytes)
    : path_(std::move(path)), rotatedPath_(path_ + ".1"), problem_(std::move(problem)), maxBytes_(maxBytes) {
    std::lock_guard lock(mutex_);
    OpenLocked();
}

StationLog::~StationLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool StationLog::OpenLocked() {
    if (fd_ >= 0) return true;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        FailLocked("open", errno);
        return false;
    }
    struct stat info {};
    // Lines from earlier runs count toward the limit.
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

void StationLog::RotateLocked() {
    ::close(fd_);
    fd_ = -1;
    if (::rename(path_.c_str(), rotatedPath_.c_str()) != 0) FailLocked("rotate", errno);
    OpenLocked();
}

void StationLog::FailLocked(const std::string& what, int error) {
    if (failing_) return;
    failing_ = true;
    problem_("Cannot " + what + " the log " + path_ + " (" + std::strerror(error) +
             "); the station carries on, the lines meanwhile are not kept.");
}

void StationLog::Append(LogLine& line) {
    const std::string_view text = line.View();
    std::lock_guard lock(mutex_);
    if (!OpenLocked()) return;
    // With a limit of 1000 and 950 bytes written, 50 more still fit and 60 rotate first. An empty
    // file takes a line of whatever length, since rotating would gain nothing.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        RotateLocked();
        if (fd_ < 0) return;
    }
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        // A short write sets no errno, so it is reported as a full disk.
        FailLocked("write to", written < 0 ? errno : ENOSPC);
        // Start again from a fresh descriptor at the next line.
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ += text.size();
    if (failing_) {
        failing_ = false;
        problem_("The log " + path_ + " is written again.");
    }
}

}  // namespace quellmark
