/*
 * Drives StderrFaultReport against the write end of a pipe in place of the real standard error and
 * compares the exact bytes that come out. Each test hands WriteEnd() to a report, sends it texts,
 * then drains the read end with Written().
 */
#include "io/FaultReport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace quellmark {
namespace {

// Everything a report wrote into a pipe, read after the writer is done.
class FaultReportLines : public ::testing::Test {
protected:
    // O_NONBLOCK lets Written() stop: the write end is still open when it reads, so a drained
    // blocking pipe would wait for ever instead of returning -1.
    void SetUp() override { ASSERT_EQ(pipe2(fds_, O_CLOEXEC | O_NONBLOCK), 0); }
    void TearDown() override {
        close(fds_[0]);
        close(fds_[1]);
    }
    int WriteEnd() const { return fds_[1]; }
    std::string Written() {
        std::string text;
        char chunk[256];
        ssize_t n;
        while ((n = read(fds_[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
        return text;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST_F(FaultReportLines, EachReportIsOneLineUnderTheProgramName) {
    StderrFaultReport report(WriteEnd());
    report.Report("cannot open audio device \"pulse\": Device unavailable");
    report.Report("PTT port COM1 (/dev/ttyS0): Permission denied");
    EXPECT_EQ(Written(),
              "quellmark: cannot open audio device \"pulse\": Device unavailable\n"
              "quellmark: PTT port COM1 (/dev/ttyS0): Permission denied\n");
}

TEST_F(FaultReportLines, ALineBreakAtTheEndIsNotDoubled) {
    StderrFaultReport report(WriteEnd());
    report.Report("first\n");
    report.Report("");
    EXPECT_EQ(Written(), "quellmark: first\nquellmark: \n");
}

TEST_F(FaultReportLines, DetailsWithoutATerminatorAreTakenByLength) {
    StderrFaultReport report(WriteEnd());
    const char text[] = "device one and more";
    // Ten characters cover "device one"; reading on to the array's NUL would add " and more".
    report.Report(std::string_view(text, 10));
    EXPECT_EQ(Written(), "quellmark: device one\n");
}

}  // namespace
}  // namespace quellmark
