#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "station/operating/LogLine.h"

namespace quellmark {

inline constexpr std::string_view kLogFileName = "quellmark.log";

// The station log, quellmark.log in the station data folder: one line per
// event, appended with a single write() each, so that a line is on its way
// to the disk before the next event and a crash of the program loses none.
// A line is in the file whole or not at all: a write cut short (a full disk)
// is taken back to the end of the previous line.
//
// Once the file would pass `maxBytes` it is renamed to quellmark.log.1
// (replacing an older one) and a new file is started, so the log takes at
// most twice `maxBytes` of disk. Several programs may append to one log: the
// rotation is done under a lock on the file by whoever finds it too long,
// and the others follow the name to the new file instead of rotating again.
// A rotation that fails is tried again once per `retryInterval`; meanwhile
// the file grows on up to twice `maxBytes`, beyond which lines are not kept.
//
// A log that cannot be written does not stop the station: each kind of
// failure is reported once (one clear sentence), and the next success is
// reported too. Only regular files are logged to (a FIFO or a device at the
// name is refused without waiting). Lines may come from several threads.
class StationLog {
public:
    using Problem = std::function<void(const std::string&)>;
    using SteadyTime = std::chrono::steady_clock::time_point;
    static constexpr std::uintmax_t kDefaultMaxBytes = 10u * 1024 * 1024;
    static constexpr std::chrono::seconds kDefaultRetryInterval{60};

    StationLog(std::string path, Problem problem, std::uintmax_t maxBytes = kDefaultMaxBytes,
               std::chrono::steady_clock::duration retryInterval = kDefaultRetryInterval);
    ~StationLog();
    StationLog(const StationLog&) = delete;
    StationLog& operator=(const StationLog&) = delete;

    void Append(LogLine& line);
    const std::string& Path() const { return path_; }

private:
    enum class Failure { None, Open, Write, Rotate, Full };

    bool OpenLocked();
    void CloseLocked();
    void FollowRenameLocked();
    bool RotateLocked(SteadyTime now);
    void FailLocked(Failure kind, const std::string& text);
    void RecoveredLocked();

    std::mutex mutex_;
    std::string path_;
    std::string rotatedPath_;
    Problem problem_;
    std::uintmax_t maxBytes_;
    std::chrono::steady_clock::duration retryInterval_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::uintmax_t size_ = 0;
    Failure failing_ = Failure::None;
    bool rotationFailed_ = false;
    SteadyTime nextRotation_{};
};

}  // namespace quellmark
