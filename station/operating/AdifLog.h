#pragma once
#include <string>

#include "station/operating/AdifRecord.h"

namespace quellmark {

inline constexpr const char* kAdifLogName = "quellmark_log.adi";

// The contact log, quellmark_log.adi in the station folder, in ADIF's ADI
// form. Each contact is appended as one write of one whole line on an append
// descriptor and then synced, the header first only into an empty file, so
// a crash or a full disk never leaves half a record and never touches what
// is logged already. Only a regular file is written.
class AdifLog {
public:
    AdifLog(std::string path, std::string programVersion)
        : path_(std::move(path)), programVersion_(std::move(programVersion)) {}

    // Empty on success, else one sentence saying why nothing was logged.
    std::string Append(const LoggedContact& contact, UtcTime now) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string programVersion_;
};

}  // namespace quellmark
