#include "io/FaultReport.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace quellmark {

StderrFaultReport::StderrFaultReport() : fd_(STDERR_FILENO) {}

void StderrFaultReport::Report(std::string_view detail) {
    static constexpr char kPrefix[] = "quellmark: ";
    static constexpr char kEnd[] = "\n";
    // A detail that already ends its line is not given a second line break.
    if (!detail.empty() && detail.back() == '\n') detail.remove_suffix(1);
    iovec parts[3] = {
        {const_cast<char*>(kPrefix), sizeof kPrefix - 1},
        {const_cast<char*>(detail.data()), detail.size()},
        {const_cast<char*>(kEnd), sizeof kEnd - 1},
    };
    // Nothing more can be done about a report that cannot be written; an
    // interrupted write is tried again.
    while (writev(fd_, parts, 3) < 0 && errno == EINTR) {
    }
}

}  // namespace quellmark
