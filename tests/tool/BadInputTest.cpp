#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"

namespace quellmark {
namespace {

using tooltest::ScratchDir;

struct ModemRun {
    int status = -1;
    std::string out;
    std::string err;
};

ModemRun RunModem(const ScratchDir& dir, const std::string& args) {
    const std::string command = std::string(QUELLMARK_MODEM_BINARY) + " " + args + " >" + (dir / "stdout.txt") +
                                " 2>" + (dir / "stderr.txt");
    const int raw = std::system(command.c_str());
    ModemRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = tooltest::ReadWhole(dir / "stdout.txt");
    run.err = tooltest::ReadWhole(dir / "stderr.txt");
    std::filesystem::remove(dir / "stdout.txt");
    std::filesystem::remove(dir / "stderr.txt");
    return run;
}

struct BadCase {
    const char* name;
    const char* args;      // {dir} stands for the scratch directory
    const char* named;     // what the one line must name
    const char* produced;  // the output the command would have written
};

std::string Expand(std::string text, const ScratchDir& dir) {
    const std::string key = "{dir}";
    const std::string root = dir / "";
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), root);
    return text;
}

void PrepareInputs(const ScratchDir& dir) {
    EncodeOptions good;
    good.outPath = dir / "good.wav";
    good.text = "HELLO WORLD";
    good.blocks = 6;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(good, err), 0);
    std::ofstream(dir / "text.wav") << "This is a plain text file, not audio.\n";
    tooltest::WriteAudio(dir / "stereo.wav", std::vector<std::int16_t>(2 * 4096, 100), 2, 11025);
    tooltest::WriteAudio(dir / "fast.wav", std::vector<std::int16_t>(4096, 100), 1, 44100);
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, ExitsTwoWithOneLineAndWritesNothing) {
    ScratchDir dir;
    PrepareInputs(dir);
    const auto before = dir.Entries();
    const BadCase& c = GetParam();
    const ModemRun run = RunModem(dir, Expand(c.args, dir));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / c.produced));
    auto after = dir.Entries();
    std::sort(after.begin(), after.end());
    auto expected = before;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected) << "no temporary or partial file may stay behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"MissingFile", "decode {dir}missing.wav --waterfall {dir}w.png", "missing.wav: cannot open", "w.png"},
        BadCase{"TextRenamedWav", "decode {dir}text.wav --symbols {dir}s.png", "text.wav: not a readable audio file",
                "s.png"},
        BadCase{"Stereo", "decode {dir}stereo.wav --waterfall {dir}w.png",
                "stereo.wav: found 2 channels at 11025 samples/s; mono at 11025 samples/s is needed", "w.png"},
        BadCase{"WrongRate", "decode {dir}fast.wav --waterfall {dir}w.png",
                "fast.wav: found 1 channel at 44100 samples/s; mono at 11025 samples/s is needed", "w.png"},
        BadCase{"UnknownOption", "decode {dir}good.wav --loud --waterfall {dir}w.png", "good.wav: unknown option",
                "w.png"},
        BadCase{"SensitivityAbove5", "decode {dir}good.wav --sensitivity 6 --waterfall {dir}w.png",
                "good.wav: --sensitivity must be 1 to 5", "w.png"},
        BadCase{"SensitivityBelow1", "decode {dir}good.wav --sensitivity 0 --waterfall {dir}w.png",
                "good.wav: --sensitivity must be 1 to 5", "w.png"},
        BadCase{"BackgroundAbove15", "decode {dir}good.wav --background 16 --waterfall {dir}w.png",
                "good.wav: --background must be 0 to 15", "w.png"},
        BadCase{"NoCall", "encode --out {dir}id.wav --text HI --cw-id NOCALL",
                "id.wav: not written: No Callsign ! Run Set Up if you want to Transmit", "id.wav"},
        BadCase{"EncodeUnknownOption", "encode --out {dir}x.wav --speed 3", "x.wav: unknown option", "x.wav"},
        BadCase{"MissingTextFile", "encode --out {dir}x.wav --text-file {dir}none.txt", "none.txt: cannot open",
                "x.wav"},
        BadCase{"CwIdAfterLastBlock", "encode --out {dir}x.wav --blocks 4 --cw-id K1ABC --cw-id-at 4",
                "x.wav: not written", "x.wav"},
        BadCase{"OutputDirectoryMissing", "decode {dir}good.wav --waterfall {dir}nodir/w.png",
                "nodir/w.png: cannot create output", "nodir"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpOnEverySubcommand) {
    ScratchDir dir;
    for (const char* args : {"--help", "encode --help", "decode --help"}) {
        const ModemRun run = RunModem(dir, args);
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_NE(run.out.find("Usage"), std::string::npos) << args;
    }
    EXPECT_NE(RunModem(dir, "decode --help").out.find("0xFFFFFF"), std::string::npos);
}

TEST(CommandLine, GoodRunsExitZero) {
    ScratchDir dir;
    ASSERT_EQ(RunModem(dir, "encode --out " + (dir / "a.wav") + " --text 'HELLO WORLD' --blocks 30").status, 0);
    const ModemRun run = RunModem(dir, "decode " + (dir / "a.wav"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Validated Data: HELLO WORLD"), std::string::npos);
}

}  // namespace
}  // namespace quellmark
