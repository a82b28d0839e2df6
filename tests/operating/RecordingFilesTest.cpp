/*
 * Tests which files the period recorder leaves in its folder when names collide, links stand in
 * the way or an earlier run was killed. Audio goes in as blocks with a period start, is written to
 * a file ending in .part, and appears under its .wav name when the period ends. Each block is
 * filled with a single value, so the samples read back tell which recorder or which part wrote
 * them. A new recorder also deals with parts left in the folder, so the order in which recorders
 * are created matters here.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "station/operating/PeriodRecorder.h"
#include "tests/devices/WavFiles.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

using fakes::Utc;

struct RecorderRig {
    fakes::TempDirectory dir;
    std::vector<std::string> problems;
    // Bound to this rig's address, so the rig must outlive the recorders and not be moved.
    PeriodRecorder::Problem problem = [this](const std::string& p) { problems.push_back(p); };
    std::string Folder() const { return dir.File("recordings"); }
    std::string In(const std::string& name) const { return Folder() + "/" + name; }
};

std::array<std::int16_t, 2048> Block(std::int16_t value) {
    std::array<std::int16_t, 2048> block{};
    block.fill(value);
    return block;
}

// The file's samples, empty when it cannot be read as a recording.
std::vector<std::int16_t> Samples(const std::string& path) {
    std::vector<std::int16_t> samples;
    SF_INFO info{};
    testing::ReadWav(path.c_str(), samples, info);
    return samples;
}

// Sorted because a directory is listed in no particular order. The folder must exist, or the
// iterator throws.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RecordingFiles, TwoPartsOfOnePeriodAreBothKept) {
    RecorderRig rig;
    PeriodRecorder recorder(rig.Folder(), SaveMode::All, rig.problem);
    const auto first = Block(1);
    const auto second = Block(2);
    // Received, a short transmission, received again in the same period (or
    // a restart within it, or the clock stepped back into it).
    recorder.AddBlock(first.data(), first.size(), Utc(12, 0, 30.0));
    // Ends the file although the period's time is not over. The next block has the same start and
    // so the same name, and it must go to a second file ending in -2, not replace the first.
    recorder.EndPeriod();
    recorder.AddBlock(second.data(), second.size(), Utc(12, 0, 30.0));
    recorder.AddBlock(second.data(), second.size(), Utc(12, 0, 30.0));
    recorder.EndPeriod();
    // The -2 name sorts first because '-' comes before '.' in ASCII.
    EXPECT_EQ(Names(rig.Folder()), (std::vector<std::string>{"20261216_120030-2.wav", "20261216_120030.wav"}));
    EXPECT_EQ(Samples(rig.In("20261216_120030.wav")), std::vector<std::int16_t>(2048, 1));
    EXPECT_EQ(Samples(rig.In("20261216_120030-2.wav")), std::vector<std::int16_t>(4096, 2));
    EXPECT_EQ(recorder.LastKept(), rig.In("20261216_120030-2.wav"));
    EXPECT_TRUE(rig.problems.empty());
}

TEST(RecordingFiles, TwoStationsInOneFolderKeepTheirOwnSamples) {
    RecorderRig rig;
    PeriodRecorder one(rig.Folder(), SaveMode::All, rig.problem);
    PeriodRecorder other(rig.Folder(), SaveMode::All, rig.problem);
    const auto a = Block(3);
    const auto b = Block(4);
    // The blocks alternate, so both recorders have a file open for the same period at once. A
    // shared part would mix the values 3 and 4; each file must hold 3 * 2048 = 6144 samples of its
    // own value.
    for (int i = 0; i < 3; ++i) {
        one.AddBlock(a.data(), a.size(), Utc(12, 1, 0.0));
        other.AddBlock(b.data(), b.size(), Utc(12, 1, 0.0));
    }
    one.EndPeriod();
    other.EndPeriod();
    ASSERT_EQ(Names(rig.Folder()).size(), 2u);
    EXPECT_EQ(Samples(one.LastKept()), std::vector<std::int16_t>(6144, 3));
    EXPECT_EQ(Samples(other.LastKept()), std::vector<std::int16_t>(6144, 4));
    EXPECT_NE(one.LastKept(), other.LastKept());
}

TEST(RecordingFiles, APlantedLinkIsNeverWrittenThrough) {
    RecorderRig rig;
    std::filesystem::create_directories(rig.Folder());
    rig.dir.Write("outside", "keep me");
    // Links stand at both names the recorder would use, the part's and the finished file's.
    // Opening either in the ordinary way would follow the link and overwrite the file outside.
    for (const char* name : {"20261216_120100.wav.part", "20261216_120100.wav"}) {
        std::filesystem::create_symlink(rig.dir.File("outside"), rig.In(name));
    }
    {
        PeriodRecorder recorder(rig.Folder(), SaveMode::All, rig.problem);
        const auto block = Block(5);
        recorder.AddBlock(block.data(), block.size(), Utc(12, 1, 0.0));
        recorder.EndPeriod();
        EXPECT_EQ(Samples(recorder.LastKept()), std::vector<std::int16_t>(2048, 5));
        EXPECT_FALSE(std::filesystem::is_symlink(recorder.LastKept()));
    }
    EXPECT_EQ(rig.dir.Read("outside"), "keep me");
    // The link is still in its place, so the recording was kept under another name and did not
    // replace it.
    EXPECT_TRUE(std::filesystem::is_symlink(rig.In("20261216_120100.wav")));
}

TEST(RecordingFiles, APartLeftByAKilledRunIsRepairedAndKeptAtTheNextStart) {
    RecorderRig rig;
    // A station killed while recording: its file never closed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit(), which runs no destructors: the recorder cannot finish its
    // file, and the child does not go on with the parent's tests. It gets no problem callback, as
    // anything collected in its copy of the rig would be lost to the parent.
    if (child == 0) {
        PeriodRecorder recorder(rig.Folder(), SaveMode::All, {});
        const auto block = Block(6);
        recorder.AddBlock(block.data(), block.size(), Utc(12, 2, 0.0));
        recorder.AddBlock(block.data(), block.size(), Utc(12, 2, 0.0));
        ::_exit(0);
    }
    // The child must have ended before the next recorder starts, or its part could still count as
    // being written.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(rig.dir.Exists("recordings/20261216_120200.wav.part"));
    // And one that holds no sample at all.
    rig.dir.Write("recordings/20261216_120300.wav.part", "");

    // The constructor alone does the repair; no block is added. Both blocks of the killed run must
    // come back, 4096 samples, while the empty part is removed.
    PeriodRecorder recorder(rig.Folder(), SaveMode::All, rig.problem);
    EXPECT_EQ(Names(rig.Folder()), (std::vector<std::string>{"20261216_120200.wav"}));
    EXPECT_EQ(Samples(rig.In("20261216_120200.wav")), std::vector<std::int16_t>(4096, 6));
    ASSERT_EQ(rig.problems.size(), 2u);
    // The two parts may be found in either order, so the messages are sorted: "Kept" comes before
    // "Removed".
    std::sort(rig.problems.begin(), rig.problems.end());
    EXPECT_NE(rig.problems[0].find("Kept the recording"), std::string::npos) << rig.problems[0];
    EXPECT_NE(rig.problems[1].find("Removed"), std::string::npos) << rig.problems[1];
}

TEST(RecordingFiles, APartBeingWrittenByARunningStationIsLeftAlone) {
    RecorderRig rig;
    PeriodRecorder running(rig.Folder(), SaveMode::All, rig.problem);
    const auto block = Block(7);
    running.AddBlock(block.data(), block.size(), Utc(12, 4, 0.0));
    // Starting a second recorder looks for leftover parts while the first still has one open.
    // Taking it for a leftover would rename or remove it under the running recorder.
    PeriodRecorder starting(rig.Folder(), SaveMode::All, rig.problem);
    EXPECT_TRUE(rig.problems.empty());
    running.AddBlock(block.data(), block.size(), Utc(12, 4, 0.0));
    running.EndPeriod();
    // Both blocks are there, the one from before the second start and the one after it.
    EXPECT_EQ(Samples(running.LastKept()), std::vector<std::int16_t>(4096, 7));
}

}  // namespace
}  // namespace quellmark
