#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "station/operating/LogLine.h"

namespace quellmark {

inline constexpr std::string_view kLogFileName = "quellmark.log";

// The station log, quellmark.log in the station data folder: one line per
// event, appended with a single write() each, so that a line is on its way
// to the disk before the next event and a crash of the program loses none.
// Once the file would pass `maxBytes` it is renamed to quellmark.log.1
// (replacing an older one) and a new file is started, so the log takes at
// most twice `maxBytes` of disk.
//
// A log that cannot be written does not stop the station: the first failure
// is reported (one clear sentence), every later line is tried again, and the
// next success is reported too. Lines may come from several threads.
class StationLog {
public:
    using Problem = std::function<void(const std::string&)>;
    static constexpr std::uintmax_t kDefaultMaxBytes = 10u * 1024 * 1024;

    StationLog(std::string path, Problem problem, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~StationLog();
    StationLog(const StationLog&) = delete;
    StationLog& operator=(const StationLog&) = delete;

    void Append(LogLine& line);
    const std::string& Path() const { return path_; }

private:
    bool OpenLocked();
    void RotateLocked();
    void FailLocked(const std::string& what, int error);

    std::mutex mutex_;
    std::string path_;
    std::string rotatedPath_;
    Problem problem_;
    std::uintmax_t maxBytes_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool failing_ = false;
};

}  // namespace quellmark
