/*
 * Puts the station log through faults of the file system: a full disk, a rotation that cannot be
 * done, two writers on one file, and names that are no regular file. Each test appends numbered
 * lines of a known size, so byte limits translate into line counts and lost or repeated lines show
 * up. The rig collects the reported problems, since a lasting fault must be told once and not for
 * each line.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "station/operating/LogLine.h"
#include "station/operating/StationLog.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

using fakes::Utc;

struct LogRig {
    fakes::TempDirectory dir;
    std::vector<std::string> problems;
    // Captures the rig's address: the rig has to stay in place and be declared before the logs
    // that report to it.
    StationLog::Problem problem = [this](const std::string& p) { problems.push_back(p); };
    std::string Path() const { return dir.File("quellmark.log"); }
};

// "2026-12-16 12:00:00.000 FRAME n=NNNN\n": 37 bytes for n of four digits.
void AppendLine(StationLog& log, int n) {
    LogLine line(Utc(12, 0, 0.0), "FRAME");
    line.Number("n", n);
    log.Append(line);
}

// Splits at newlines; the one that ends the text adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using fakes::FileSizeLimit;

TEST(StationLogFaults, AFullDiskLeavesOnlyWholeLinesAndIsReportedOnce) {
    LogRig rig;
    {
        StationLog log(rig.Path(), rig.problem);
        AppendLine(log, 1000);
        {
            // At 57 bytes the first line's 37 are in the file already, which leaves 20 for the
            // next one.
            const FileSizeLimit full(37 + 20);  // the second line fits only in part
            ASSERT_TRUE(full.Ok());
            AppendLine(log, 1001);
            AppendLine(log, 1002);
        }
        ASSERT_EQ(rig.problems.size(), 1u);
        EXPECT_NE(rig.problems[0].find("Cannot write to the log"), std::string::npos) << rig.problems[0];
        AppendLine(log, 1003);
    }
    EXPECT_EQ(rig.dir.Read("quellmark.log"),
              "2026-12-16 12:00:00.000 FRAME n=1000\n2026-12-16 12:00:00.000 FRAME n=1003\n");
    ASSERT_EQ(rig.problems.size(), 2u);
    EXPECT_NE(rig.problems[1].find("written again"), std::string::npos);
}

TEST(StationLogFaults, AFailedRotationIsReportedOnceTriedPerIntervalAndBounded) {
    LogRig rig;
    // The rotated name is a folder that is not empty: it cannot be replaced.
    std::filesystem::create_directories(rig.dir.File("quellmark.log.1/inside"));
    // Room for ten lines. When rotation fails, the log may grow to twice this, 740 bytes or twenty
    // lines, and the other eighty of the hundred are dropped.
    const std::uintmax_t max = 37 * 10;
    {
        StationLog log(rig.Path(), rig.problem, max, std::chrono::hours(1));
        for (int n = 1000; n < 1100; ++n) AppendLine(log, n);
        // One message for the failed rotation, one when the bound is reached.
        ASSERT_EQ(rig.problems.size(), 2u);
        EXPECT_NE(rig.problems[0].find("Cannot rotate the log"), std::string::npos) << rig.problems[0];
        EXPECT_EQ(rig.problems[0].find("not kept"), std::string::npos) << rig.problems[0];
        EXPECT_NE(rig.problems[1].find("not kept"), std::string::npos) << rig.problems[1];
        EXPECT_EQ(std::filesystem::file_size(rig.Path()), 2 * max);
        // Not tried again before the interval has passed.
        std::filesystem::remove_all(rig.dir.File("quellmark.log.1"));
        // The way is clear now, but the hour has not passed, so this line must not set off a
        // rotation.
        AppendLine(log, 1100);
        EXPECT_FALSE(rig.dir.Exists("quellmark.log.1"));
    }
    StationLog log(rig.Path(), rig.problem, max, std::chrono::seconds(0));
    // The log is still at 740 bytes, over its bound. With an interval of zero it is rotated before
    // this line, which then stands alone in the new file.
    AppendLine(log, 1101);
    EXPECT_TRUE(std::filesystem::is_regular_file(rig.dir.File("quellmark.log.1")));
    EXPECT_EQ(rig.dir.Read("quellmark.log"), "2026-12-16 12:00:00.000 FRAME n=1101\n");
}

TEST(StationLogFaults, TwoProgramsOnOneLogRotateItOnceAndLoseNoLine) {
    LogRig rig;
    // The bound is 100 lines, so 190 lines need exactly one rotation. If each log rotated for
    // itself, the second rotation would replace the first rotated file and its lines would be
    // missing.
    const std::uintmax_t max = 37 * 100;
    StationLog first(rig.Path(), rig.problem, max);
    StationLog second(rig.Path(), rig.problem, max);
    // 190 lines fit in the log and one rotated generation.
    for (int n = 1000; n < 1190; n += 2) {
        AppendLine(first, n);
        AppendLine(second, n + 1);
    }
    const std::vector<std::string> current = Lines(rig.dir.Read("quellmark.log"));
    const std::vector<std::string> rotated = Lines(rig.dir.Read("quellmark.log.1"));
    EXPECT_LE(std::filesystem::file_size(rig.Path()), max);
    EXPECT_LE(std::filesystem::file_size(rig.dir.File("quellmark.log.1")), max);
    std::set<std::string> all(current.begin(), current.end());
    all.insert(rotated.begin(), rotated.end());
    // The set shows that all 190 lines are there, and the sum below shows that none was written
    // twice.
    EXPECT_EQ(all.size(), 190u);
    EXPECT_EQ(current.size() + rotated.size(), 190u);
    EXPECT_TRUE(rig.problems.empty());
}

TEST(StationLogFaults, ANameThatIsNoRegularFileIsRefusedWithoutWaiting) {
    LogRig rig;
    // Opening a FIFO for writing normally blocks until somebody reads it, which would hang the
    // station at its start.
    ASSERT_EQ(::mkfifo(rig.Path().c_str(), 0644), 0);
    std::vector<std::string> names{rig.Path()};
    for (const char* device : {"/dev/full", "/dev/zero", "/dev/null"}) {
        if (std::filesystem::exists(device)) names.emplace_back(device);
    }
    for (const std::string& name : names) {
        // Cleared for each name, so the count below covers opening and appending for this name
        // alone.
        rig.problems.clear();
        StationLog log(name, rig.problem);  // returns at once, even for a FIFO nobody reads
        AppendLine(log, 1000);
        ASSERT_EQ(rig.problems.size(), 1u) << name;
        EXPECT_NE(rig.problems[0].find("not a regular file"), std::string::npos) << rig.problems[0];
    }
}

}  // namespace
}  // namespace quellmark
