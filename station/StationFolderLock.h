#pragma once
#include <string>

namespace quellmark {

inline constexpr const char* kFolderLockName = "quellmark.lock";

// Keeps a second station out of a station folder that one already uses,
// so that two programs never write one log, one settings file or one
// recording. The lock is the kernel's (flock on quellmark.lock), so it goes
// with the process however that ends; the file names the holder's process.
class StationFolderLock {
public:
    explicit StationFolderLock(const std::string& folder);
    ~StationFolderLock();
    StationFolderLock(const StationFolderLock&) = delete;
    StationFolderLock& operator=(const StationFolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why it is not held: the running station that holds it, or the error.
    const std::string& Refusal() const { return refusal_; }

private:
    int fd_ = -1;
    std::string refusal_;
};

}  // namespace quellmark
