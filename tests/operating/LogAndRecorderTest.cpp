/*
 * Tests the way from a UTC time to text, from text to a log line, and from there to the log file,
 * along with the recorder that saves received audio by period. Times are fixed values, so whole
 * lines and file names can be compared. The log and recorder tests work on real files in a
 * temporary directory and collect reported problems in a vector, whose size shows how often a
 * fault was reported.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "station/operating/LogLine.h"
#include "station/operating/PeriodRecorder.h"
#include "station/operating/StationLog.h"
#include "station/operating/UtcText.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

using fakes::Utc;

// 7.0129 s must give .012, where rounding would give .013. Cutting also keeps 23:59:59.999 on its
// own day in the file stamp.
TEST(UtcText, FormatsToTheMillisecondCutNotRounded) {
    EXPECT_EQ(FormatUtcStamp(Utc(9, 5, 7.0129)).View(), "2026-12-16 09:05:07.012");
    EXPECT_EQ(FormatUtcFileStamp(Utc(23, 59, 59.999)).View(), "20261216_235959");
    EXPECT_EQ(FormatUtcClock(Utc(0, 0, 0.5)).View(), "00:00:00");
}

TEST(LogLine, WordsNumbersAndQuotedTextsOnOneLine) {
    LogLine line(Utc(12, 0, 15.0), "PING");
    // Quotes, backslashes, control characters and bytes beyond ASCII must come out as \xNN, so a
    // received text can neither close its quotes nor start a new log line. The number, unlike the
    // time, is rounded: 0.5572 gives 0.56.
    line.Fixed("duration", 0.5572, 2).Number("frames", 2).Text("text", "HI \"X\"\\\n\xC3");
    EXPECT_EQ(line.View(), "2026-12-16 12:00:15.000 PING duration=0.56 frames=2 text=\"HI \\x22X\\x22\\x5C\\x0A\\xC3\"\n");
}

TEST(LogLine, ALongTextIsCutAndMarked) {
    LogLine line(Utc(12, 0, 0.0), "FRAME");
    line.Text("text", std::string(5000, '\x01'));
    const std::string_view view = line.View();
    EXPECT_LE(view.size(), LogLine::kCapacity);
    EXPECT_EQ(view.substr(view.size() - 4), "...\n");
    // The first newline is also the last character, so even a cut text stays one line.
    EXPECT_EQ(view.find('\n'), view.size() - 1);
}

struct LogRig {
    fakes::TempDirectory dir;
    std::vector<std::string> problems;
    // The callback holds a pointer to this rig, so the rig must not be copied or moved and must
    // outlive the log that uses it.
    StationLog::Problem problem = [this](const std::string& p) { problems.push_back(p); };
};

void AppendLine(StationLog& log, int n) {
    LogLine line(Utc(12, 0, 0.0), "FRAME");
    line.Number("n", n);
    log.Append(line);
}

TEST(StationLog, AppendsAcrossRestartsAndRotatesAtItsBound) {
    LogRig rig;
    {
        StationLog log(rig.dir.File("quellmark.log"), rig.problem, 200);
        AppendLine(log, 1);
        AppendLine(log, 2);
    }
    // Each line is on disk as soon as it is appended; a new log goes on after it.
    EXPECT_EQ(rig.dir.Read("quellmark.log"),
              "2026-12-16 12:00:00.000 FRAME n=1\n2026-12-16 12:00:00.000 FRAME n=2\n");
    StationLog log(rig.dir.File("quellmark.log"), rig.problem, 200);
    for (int n = 3; n <= 12; ++n) AppendLine(log, n);
    const std::string current = rig.dir.Read("quellmark.log");
    const std::string rotated = rig.dir.Read("quellmark.log.1");
    EXPECT_LE(current.size(), 200u);
    EXPECT_LE(rotated.size(), 200u);
    EXPECT_NE(current.find("n=12\n"), std::string::npos);
    EXPECT_TRUE(rig.problems.empty());
}

TEST(StationLog, AnUnwritableLogIsReportedOnceAndTheStationCarriesOn) {
    LogRig rig;
    // A directory under the log's name makes opening fail for every user, root included, which
    // permission bits would not.
    std::filesystem::create_directory(rig.dir.File("quellmark.log"));  // cannot be opened as a file
    StationLog log(rig.dir.File("quellmark.log"), rig.problem);
    AppendLine(log, 1);
    AppendLine(log, 2);
    ASSERT_EQ(rig.problems.size(), 1u);
    EXPECT_NE(rig.problems[0].find("quellmark.log"), std::string::npos);
    std::filesystem::remove(rig.dir.File("quellmark.log"));
    AppendLine(log, 3);
    EXPECT_EQ(rig.problems.size(), 2u);  // "written again"
    EXPECT_EQ(rig.dir.Read("quellmark.log"), "2026-12-16 12:00:00.000 FRAME n=3\n");
}

// Returns no samples when the file cannot be opened. The info is cleared first because libsndfile
// expects a zero format when it opens a file for reading.
std::vector<std::int16_t> ReadWav(const std::string& path, SF_INFO& info) {
    info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return {};
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames));
    sf_read_short(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

TEST(PeriodRecorder, KeepsPeriodsByModeUnderTheirUtcStart) {
    struct Case {
        SaveMode mode;
        bool pinged;
        bool kept;
    };
    for (const Case c : {Case{SaveMode::All, false, true}, Case{SaveMode::Pinged, true, true},
                         Case{SaveMode::Pinged, false, false}, Case{SaveMode::None, true, false}}) {
        fakes::TempDirectory dir;
        std::vector<std::string> problems;
        const std::string folder = dir.File("recordings");
        PeriodRecorder recorder(folder, c.mode, [&](const std::string& p) { problems.push_back(p); });
        std::array<std::int16_t, 2048> block{};
        // A ramp instead of a constant: sample 2047 must read back as 2047, which shows that order
        // and scale survive the file.
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::int16_t>(i);
        recorder.AddBlock(block.data(), block.size(), Utc(12, 0, 30.0));
        // The ping comes after the first block, yet the kept file must hold both, 4096 samples. A
        // recorder that began to save only at the ping would fail here.
        if (c.pinged) recorder.MarkPing();
        recorder.AddBlock(block.data(), block.size(), Utc(12, 0, 30.0));
        // The file is looked for before EndPeriod() is called, so the new start time alone must
        // have finished it.
        recorder.AddBlock(block.data(), block.size(), Utc(12, 1, 0.0));  // the next period ends this one
        const std::string path = folder + "/20261216_120030.wav";
        EXPECT_EQ(std::filesystem::exists(path), c.kept);
        if (c.kept) {
            SF_INFO info;
            const std::vector<std::int16_t> samples = ReadWav(path, info);
            EXPECT_EQ(info.samplerate, 11025);
            EXPECT_EQ(info.channels, 1);
            EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
            ASSERT_EQ(samples.size(), 4096u);
            EXPECT_EQ(samples[2047], 2047);
            EXPECT_EQ(recorder.LastKept(), path);
        }
        recorder.EndPeriod();
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
        // Nothing of an unkept period is left behind.
        std::size_t files = 0;
        // The folder may be missing when nothing was kept, and the iterator would throw on it.
        if (std::filesystem::exists(folder)) files = std::distance(std::filesystem::directory_iterator(folder), {});
        EXPECT_EQ(files, c.mode == SaveMode::All ? 2u : (c.kept ? 1u : 0u));  // the last period had no ping
        EXPECT_TRUE(problems.empty());
    }
}

TEST(PeriodRecorder, AnUnwritableFolderIsReportedOnceAndRecordingResumesLater) {
    fakes::TempDirectory dir;
    std::vector<std::string> problems;
    dir.Write("recordings", "a file where the folder should be");
    PeriodRecorder recorder(dir.File("recordings"), SaveMode::All,
                            [&](const std::string& p) { problems.push_back(p); });
    std::array<std::int16_t, 2048> block{};
    // Two periods in a row fail here, and only one problem may be reported for them.
    recorder.AddBlock(block.data(), block.size(), Utc(12, 0, 0.0));
    recorder.AddBlock(block.data(), block.size(), Utc(12, 0, 30.0));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("recordings"), std::string::npos);
    std::filesystem::remove(dir.File("recordings"));
    // Once the blocking file is gone, the recorder must create the folder itself and save this
    // period in full.
    recorder.AddBlock(block.data(), block.size(), Utc(12, 1, 0.0));
    recorder.EndPeriod();
    EXPECT_TRUE(std::filesystem::exists(dir.File("recordings/20261216_120100.wav")));
}

}  // namespace
}  // namespace quellmark
