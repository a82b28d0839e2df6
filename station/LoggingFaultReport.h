#pragma once
#include <string_view>

#include "io/FaultReport.h"
#include "station/operating/Clock.h"
#include "station/operating/StationLog.h"

namespace quellmark {

// Passes each failure's details on (to standard error) and writes them to
// the station log as an ERROR line. Safe from any thread, as both are.
class LoggingFaultReport final : public FaultReport {
public:
    LoggingFaultReport(FaultReport& next, StationLog& log, const Clock& clock)
        : next_(next), log_(log), clock_(clock) {}

    void Report(std::string_view detail) override {
        next_.Report(detail);
        LogLine line(clock_.Now(), "ERROR");
        line.Text("text", detail);
        log_.Append(line);
    }

private:
    FaultReport& next_;
    StationLog& log_;
    const Clock& clock_;
};

}  // namespace quellmark
