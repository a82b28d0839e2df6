#include "station/operating/StationLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quellmark {

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

std::string MiB(std::uintmax_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

}  // namespace

StationLog::StationLog(std::string path, Problem problem, std::uintmax_t maxBytes,
                       std::chrono::steady_clock::duration retryInterval)
    : path_(std::move(path)),
      rotatedPath_(path_ + ".1"),
      problem_(std::move(problem)),
      maxBytes_(maxBytes),
      retryInterval_(retryInterval) {
    std::lock_guard lock(mutex_);
    OpenLocked();
}

StationLog::~StationLog() { CloseLocked(); }

void StationLog::CloseLocked() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool StationLog::OpenLocked() {
    if (fd_ >= 0) return true;
    // Without blocking, so that a FIFO at the name cannot hold the station;
    // what was opened is checked, not the name.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd_ < 0) {
        const int error = errno;
        FailLocked(Failure::Open, "Cannot open the log " + path_ + " (" +
                                      (error == ENXIO ? std::string("not a regular file") : ErrnoText(error)) +
                                      "); the station carries on, the lines meanwhile are not kept.");
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        CloseLocked();
        FailLocked(Failure::Open, "Cannot open the log " + path_ +
                                      " (not a regular file); the station carries on, the lines meanwhile are not kept.");
        return false;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

// Another program on the same log may have rotated it: its lines then go to
// the new file too (found by the name), and its size is the file's own.
void StationLog::FollowRenameLocked() {
    if (fd_ < 0) return;
    struct stat named {};
    if (::stat(path_.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_) {
        CloseLocked();
        OpenLocked();
        return;
    }
    size_ = static_cast<std::uintmax_t>(named.st_size);
}

bool StationLog::RotateLocked(SteadyTime now) {
    if (rotationFailed_ && now < nextRotation_) return false;
    // Under the file's lock, and only while the name still is this file and
    // it is still too long: a second program that found it too long at the
    // same moment follows the first one's new file instead of rotating it.
    if (::flock(fd_, LOCK_EX) != 0) return false;
    struct stat named {};
    const bool same = ::stat(path_.c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
    bool rotated = false;
    if (same && static_cast<std::uintmax_t>(named.st_size) >= size_) {
        if (::rename(path_.c_str(), rotatedPath_.c_str()) == 0) {
            rotated = true;
        } else {
            const int error = errno;
            rotationFailed_ = true;
            nextRotation_ = now + retryInterval_;
            ::flock(fd_, LOCK_UN);
            if (failing_ != Failure::Rotate && failing_ != Failure::Full) {
                failing_ = Failure::Rotate;
                problem_("Cannot rotate the log " + path_ + " to " + rotatedPath_ + " (" + ErrnoText(error) +
                         "); it is kept growing up to " + MiB(2 * maxBytes_) + " and the rotation is tried again.");
            }
            return false;
        }
    }
    ::flock(fd_, LOCK_UN);
    CloseLocked();
    const bool opened = OpenLocked();
    if (rotated && opened) {
        rotationFailed_ = false;
        RecoveredLocked();
    }
    return opened;
}

void StationLog::FailLocked(Failure kind, const std::string& text) {
    if (failing_ == kind) return;
    failing_ = kind;
    problem_(text);
}

void StationLog::RecoveredLocked() {
    if (failing_ == Failure::None) return;
    failing_ = Failure::None;
    problem_("The log " + path_ + " is written again.");
}

void StationLog::Append(LogLine& line) {
    const std::string_view text = line.View();
    std::lock_guard lock(mutex_);
    if (!OpenLocked()) return;
    FollowRenameLocked();
    if (fd_ < 0) return;
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        RotateLocked(std::chrono::steady_clock::now());
        if (fd_ < 0) return;
        if (size_ + text.size() > 2 * maxBytes_) {
            FailLocked(Failure::Full, "The log " + path_ + " has reached " + MiB(2 * maxBytes_) +
                                          " and cannot be rotated; the lines meanwhile are not kept.");
            return;
        }
    }
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        const int error = written < 0 ? errno : ENOSPC;
        // Whole lines or none: a line cut short is taken back, so that the
        // next one does not run into it.
        struct stat info {};
        if (written > 0 && ::fstat(fd_, &info) == 0 && info.st_size >= written) {
            if (::ftruncate(fd_, info.st_size - written) != 0) {
                // Nothing more can be done; the next line starts on its own line.
            }
        }
        FailLocked(Failure::Write, "Cannot write to the log " + path_ + " (" + ErrnoText(error) +
                                       "); the station carries on, the lines meanwhile are not kept.");
        // Start again from a fresh descriptor at the next line.
        CloseLocked();
        return;
    }
    size_ += text.size();
    if (!rotationFailed_) RecoveredLocked();
}

}  // namespace quellmark
