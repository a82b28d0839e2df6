/*
 * Checks that QuietStderr drops what is written to standard error during its lifetime and restores
 * it afterwards, with a file standing in for the terminal so the surviving text can be read back.
 */
#include "io/QuietStderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

// Standard error pointed at a file for the test, and back afterwards.
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path) : saved_(::dup(STDERR_FILENO)) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StderrToFile() {
        // Flushing comes first so that text stdio still holds goes to the file, not to the
        // restored descriptor.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_;
};

TEST(QuietStderr, HidesStandardErrorWhileItLivesAndGivesItBackAfterwards) {
    fakes::TempDirectory dir;
    {
        StderrToFile redirected(dir.File("stderr.txt"));
        std::fputs("before\n", stderr);
        {
            QuietStderr quiet;
            std::fputs("hidden\n", stderr);
            // write() bypasses stdio, so this text stays hidden only if the descriptor itself is
            // redirected; the result 11 shows the write still succeeds.
            ASSERT_EQ(::write(STDERR_FILENO, "hidden too\n", 11), 11);
            QuietStderr nested;  // nested, as around a device listing that starts PortAudio
        }
        std::fputs("after\n", stderr);
    }
    EXPECT_EQ(dir.Read("stderr.txt"), "before\nafter\n");
}

}  // namespace
}  // namespace quellmark
