#pragma once
#include <string_view>

namespace quellmark {

// Where the details of a failure go that the operator's box leaves out: the
// device or file by name or path, the system's reason, and how to list the
// devices or otherwise put it right. Each failure is reported once, as one
// line; the message boxes keep their own short texts.
class FaultReport {
public:
    virtual ~FaultReport() = default;
    virtual void Report(std::string_view detail) = 0;
};

// Writes each report as one line "quellmark: <detail>" to a file descriptor,
// standard error unless told otherwise, in a single write so that lines from
// several threads never interleave. Allocates nothing.
class StderrFaultReport final : public FaultReport {
public:
    StderrFaultReport();
    explicit StderrFaultReport(int fd) : fd_(fd) {}
    void Report(std::string_view detail) override;

private:
    int fd_;
};

}  // namespace quellmark
