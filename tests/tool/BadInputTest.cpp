/*
 * Pins down the modem's command line: how it refuses bad input, what its help and version say, and
 * what it leaves on disk. The refusals are a table of BadCase rows; for each row the parameterized
 * test fills a new scratch directory through PrepareInputs, runs the command and looks for an
 * output that should not be there. The CommandLine tests cover runs that should succeed, and one
 * that is stopped by a signal halfway. Messages are matched as text, so rewording one in the tool
 * means changing its row here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"

namespace quellmark {
namespace {

using tooltest::ModemRun;
using tooltest::RunModem;
using tooltest::ScratchDir;

// One refused command. Rows whose target already exists, such as the input file itself or the
// fifo, and rows that write no file give "none" as produced. No input has that name, so the check
// for a leftover file then holds by itself.
struct BadCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* args;      // {dir} stands for the scratch directory
    const char* named;     // what the one line must name
    const char* produced;  // the output the command would have written
};

// Makes the files the rows refer to. They are made anew for each row, since some rows aim an
// output at an input and could spoil it for the next.
void PrepareInputs(const ScratchDir& dir) {
    EncodeOptions good;
    good.outPath = dir / "good.wav";
    good.text = "HELLO WORLD";
    good.blocks = 6;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(good, err), 0);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the command runs.
    std::ofstream(dir / "text.wav") << "This is a plain text file, not audio.\n";
    tooltest::WriteAudio(dir / "stereo.wav", std::vector<std::int16_t>(2 * 4096, 100), 2, 11025);
    tooltest::WriteAudio(dir / "fast.wav", std::vector<std::int16_t>(4096, 100), 1, 44100);
    // The target is relative to the link's own directory, so it resolves wherever the scratch
    // directory lies. It gives good.wav a second name, which comparing path strings would not
    // notice.
    std::filesystem::create_symlink("good.wav", dir / "link.wav");
    // Serves as an output that is a directory, and has to exist for sub/../a.png to lead back to
    // a.png.
    std::filesystem::create_directory(dir / "sub");
    // Opening a fifo for writing normally waits for a reader, so the tool has to refuse it before
    // it opens it; otherwise the test would hang.
    ASSERT_EQ(mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, ExitsTwoWithOneLineAndWritesNothing) {
    ScratchDir dir;
    PrepareInputs(dir);
    const BadCase& c = GetParam();
    tooltest::ExpectRefusal(dir, c.args, c.named);
    EXPECT_FALSE(std::filesystem::exists(dir / c.produced));
}

// Range rows sit just outside the limits where they can: sensitivity 1 to 5 is tried with 0 and 6,
// tolerance 50 to 400 with 49 and 401. The block count 99999999999 also exceeds 32 bits, so it
// must not wrap into the allowed range. Negative values are joined with "=", which keeps the minus
// sign from looking like a new option. With 4 blocks counted from 0 the last is 3, so a CW
// identification at 4 comes too late. A new row needs a produced name that PrepareInputs does not
// create.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"MissingFile", "decode {dir}missing.wav --waterfall {dir}w.png", "missing.wav: cannot open", "w.png"},
        BadCase{"TextRenamedWav", "decode {dir}text.wav --symbols {dir}s.png", "text.wav: not a readable audio file",
                "s.png"},
        BadCase{"ChannelOfAMonoFile", "decode {dir}good.wav --channel left --waterfall {dir}w.png",
                "good.wav: --channel left needs two channels or more; the file has 1", "w.png"},
        BadCase{"UnknownChannel", "decode {dir}stereo.wav --channel middle --waterfall {dir}w.png", "--channel",
                "w.png"},
        BadCase{"UnknownOption", "decode {dir}good.wav --loud --waterfall {dir}w.png", "good.wav: unknown option",
                "w.png"},
        BadCase{"SensitivityAbove5", "decode {dir}good.wav --sensitivity 6 --waterfall {dir}w.png",
                "good.wav: --sensitivity must be 1 to 5", "w.png"},
        BadCase{"SensitivityBelow1", "decode {dir}good.wav --sensitivity 0 --waterfall {dir}w.png",
                "good.wav: --sensitivity must be 1 to 5", "w.png"},
        BadCase{"BackgroundAbove15", "decode {dir}good.wav --background 16 --waterfall {dir}w.png",
                "good.wav: --background must be 0 to 15", "w.png"},
        BadCase{"ToleranceAbove400", "decode {dir}good.wav --receiver enhanced --tolerance 401 --waterfall {dir}w.png",
                "good.wav: --tolerance must be 50 to 400 Hz", "w.png"},
        BadCase{"ToleranceBelow50", "decode {dir}good.wav --tolerance 49 --waterfall {dir}w.png",
                "good.wav: --tolerance must be 50 to 400 Hz", "w.png"},
        BadCase{"StreamToleranceAbove400", "stream --receiver enhanced --tolerance 500",
                "-: --tolerance must be 50 to 400 Hz", "none"},
        BadCase{"NoCall", "encode --out {dir}id.wav --text HI --cw-id NOCALL",
                "id.wav: not written: No Callsign ! Give your own callsign to --cw-id", "id.wav"},
        BadCase{"SecondsBeyondADay", "encode --out {dir}x.wav --seconds 1e9", "x.wav: --seconds must be 0 to 86400 (24 hours)",
                "x.wav"},
        BadCase{"BlocksBeyondADay", "encode --out {dir}x.wav --blocks 99999999999",
                "x.wav: --blocks must be 0 to 465118 (24 hours)", "x.wav"},
        BadCase{"NegativeBlocks", "encode --out {dir}x.wav --blocks=-1", "x.wav: --blocks must be 0 to 465118", "x.wav"},
        BadCase{"NegativeCwIdAt", "encode --out {dir}x.wav --cw-id K1ABC --cw-id-at=-2", "x.wav: --cw-id-at must be 0 or more",
                "x.wav"},
        BadCase{"EncodeUnknownOption", "encode --out {dir}x.wav --speed 3", "x.wav: unknown option", "x.wav"},
        BadCase{"MissingTextFile", "encode --out {dir}x.wav --text-file {dir}none.txt", "none.txt: cannot open",
                "x.wav"},
        BadCase{"CwIdAfterLastBlock", "encode --out {dir}x.wav --blocks 4 --cw-id K1ABC --cw-id-at 4",
                "x.wav: not written", "x.wav"},
        BadCase{"WaterfallOverTheInput", "decode {dir}good.wav --waterfall {dir}good.wav",
                "good.wav: --waterfall names the input file", "none"},
        BadCase{"SymbolsOverTheInputThroughALink", "decode {dir}link.wav --symbols {dir}good.wav",
                "good.wav: --symbols names the input file", "none"},
        BadCase{"TwoImagesOneFile", "decode {dir}good.wav --waterfall {dir}a.png --symbols {dir}sub/../a.png",
                "a.png: --symbols and --waterfall name the same file", "a.png"},
        BadCase{"EncodeOverItsTextFile", "encode --out {dir}text.wav --text-file {dir}text.wav",
                "text.wav: --out names the input file", "none"},
        BadCase{"OutputIsAFifo", "encode --out {dir}fifo.wav --text HI", "fifo.wav: is not a regular file", "none"},
        BadCase{"WaterfallIsADirectory", "decode {dir}good.wav --waterfall {dir}sub", "sub: is a directory", "none"},
        BadCase{"WaterfallEndsInASlash", "decode {dir}good.wav --waterfall {dir}sub/", "sub/: is a directory", "none"},
        BadCase{"OutputOnStandardOutput", "encode --out - --text HI", "-: --out cannot write to standard output",
                "none"},
        BadCase{"WavOutputNamedMp3", "encode --out {dir}x.mp3 --text HI", "x.mp3: --out writes wav, not mp3", "x.mp3"},
        BadCase{"WaterfallNamedJpeg", "decode {dir}good.wav --waterfall {dir}w.JPG",
                "w.JPG: --waterfall writes png, not jpg: give the file a .png name", "w.JPG"},
        BadCase{"SimulateOutputNamedFlac", "simulate --in {dir}good.wav --out {dir}x.flac", "--out writes wav, not flac",
                "x.flac"},
        BadCase{"MistypedSubcommand", "encod --out {dir}x.wav",
                "quellmark-modem: unknown subcommand 'encod' (one of: encode, decode, simulate, stream; see --help)", "x.wav"},
        BadCase{"StreamRateZero", "stream --rate 0", "-: --rate must be 44 to 2822400 samples/s", "none"},
        BadCase{"StreamRateTooHigh", "stream --rate 3000000", "-: --rate must be 44 to 2822400 samples/s", "none"},
        BadCase{"StreamRateNotANumber", "stream --rate fast", "--rate", "none"},
        BadCase{"StreamUnknownFormat", "stream --format u8", "--format", "none"},
        BadCase{"StreamBadStart", "stream --start yesterday", "-: --start must be a UTC time", "none"},
        BadCase{"StreamUnknownOption", "stream --loud", "-: unknown option", "none"},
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

// The version macro must be a string literal, as it is joined to its neighbours at compile time.
// The whole output is compared, so any extra line fails.
TEST(CommandLine, VersionIsTheBuildsOwn) {
    ScratchDir dir;
    const ModemRun run = RunModem(dir, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "quellmark-modem " QUELLMARK_TEST_VERSION "\n");
}

TEST(CommandLine, HelpShowsFilesAsFileAndFitsEightyColumns) {
    ScratchDir dir;
    for (const char* args : {"--help", "encode --help", "decode --help", "simulate --help"}) {
        const std::string help = RunModem(dir, args).out;
        std::istringstream lines(help);
        // getline drops the line ending, so a line of exactly 80 characters passes. The size
        // counts bytes, which makes a non-ASCII character count more than once.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << args << ": " << line;
        if (std::string(args) != "--help") {
            EXPECT_NE(help.find(" FILE"), std::string::npos) << args;
        }
        EXPECT_EQ(help.find("TEXT:FILE"), std::string::npos) << args;
    }
}

// The file ends in a line feed that the --text argument lacks, so equal recordings also show that
// the final line ending is dropped. Both runs ask for 20 blocks, so the length cannot differ.
TEST(CommandLine, TextFileDashIsStandardInput) {
    ScratchDir dir;
    ASSERT_EQ(RunModem(dir, "encode --out " + (dir / "a.wav") + " --text 'HELLO WORLD' --blocks 20").status, 0);
    std::ofstream(dir / "text.txt") << "HELLO WORLD\n";
    ASSERT_EQ(RunModem(dir, "encode --out " + (dir / "b.wav") + " --text-file - --blocks 20 < " + (dir / "text.txt"))
                  .status,
              0);
    EXPECT_EQ(tooltest::ReadWhole(dir / "a.wav"), tooltest::ReadWhole(dir / "b.wav"));
}

TEST(CommandLine, EncodeHelpSaysWhatIsHeardAndWhatIsSent) {
    ScratchDir dir;
    // Words only: the help is wrapped to the terminal.
    std::string help;
    std::istringstream words(RunModem(dir, "encode --help").out);
    // Joins the words with single spaces, so that a phrase is found even where the help breaks it
    // across lines.
    for (std::string word; words >> word;) help += word + " ";
    EXPECT_NE(help.find("1378.125 Hz"), std::string::npos) << help;
    EXPECT_EQ(help.find("at 1000 Hz"), std::string::npos) << help;
    EXPECT_NE(help.find("(upper case)"), std::string::npos) << help;
    EXPECT_NE(help.find("one final line ending (LF or CR LF) is dropped"), std::string::npos) << help;
    EXPECT_NE(help.find("0 to 86400"), std::string::npos) << help;
}

// Starts the modem without a shell between, so that pid is the modem itself and the signal reaches
// it directly.
TEST(CommandLine, TerminatedRunLeavesNoPartialOutput) {
    ScratchDir dir;
    const std::string out = dir / "day.wav";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A full day is asked for so that the run is still busy when the signal comes. At 11025
        // 16-bit samples a second that is about 1.9 GB.
        execl(QUELLMARK_MODEM_BINARY, QUELLMARK_MODEM_BINARY, "encode", "--out", out.c_str(), "--seconds", "86400",
              "--text", "CQ", static_cast<char*>(nullptr));
        // Reached only if the program could not be started. _exit ends the child at once, so it
        // neither goes on running tests nor flushes output buffers copied from the parent.
        _exit(127);
    }
    // Wait until the temporary output is well under way, then stop the run.
    bool writing = false;
    // Polls every 10 ms, up to 500 times, so for about 5 s at most. The name is matched by its
    // beginning only, and the size must pass 100000 bytes so that the signal lands during the
    // writing and not before it.
    for (int i = 0; i < 500 && !writing; ++i) {
        usleep(10000);
        for (const std::string& name : dir.Entries())
            writing = writing || (name.rfind("day.wav.part", 0) == 0 && std::filesystem::file_size(dir / name) > 100000);
    }
    // EXPECT and not ASSERT, so that the child is still stopped and waited for when this fails.
    EXPECT_TRUE(writing);
    kill(pid, SIGTERM);
    int status = 0;
    // Waiting first makes sure that the modem has finished cleaning up before the directory is
    // listed.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The modem must die from the signal itself: cleaning up and then exiting with a code of its
    // own would fail here, as would the 127 of a failed start.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{}) << "the temporary output must be removed";
}

// The encoder's own format needs no conversion, so not even a note may appear on the error output.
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
