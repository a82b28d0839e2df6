/*
 * Runs the simulate command with arguments it must refuse, one table row to a test. Each test
 * makes its own scratch directory and fills it with the input files before the command runs,
 * because the rows refer to those files by name. The row's arguments and the text expected in the
 * message then go to tooltest::ExpectRefusal, which does the checking. A new refusal needs only a
 * new row, unless it calls for another kind of input file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/simulate/SimulateTestSupport.h"

namespace quellmark {
namespace {

using tooltest::ScratchDir;

// The fields point at string literals, which live as long as the program, so a row can be copied
// freely.
struct BadCase {
    const char* name;
    const char* args;   // {dir} stands for the scratch directory
    // A fragment is enough, but it should belong to one check only, so that a refusal for another
    // reason doesn't pass the row.
    const char* named;  // what the one line must say
};

void PrepareInputs(const ScratchDir& dir) {
    // 22050 samples at 11025 Hz last 2 s. The rows count on this: a ping of 1.5:1 would end at 2.5
    // s, past the end, and a carrier at 6000 Hz lies above half the rate, 5512.5 Hz.
    tooltest::WriteAudio(dir / "good.wav", simtest::Tone(1000.0, 8000.0, 2 * 11025), 1, 11025);
    // One second of zeros is a valid file but has no signal power, so no noise level can give it a
    // signal-to-noise ratio.
    tooltest::WriteAudio(dir / "silent.wav", std::vector<std::int16_t>(11025, 0), 1, 11025);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the command reads it. The file exists, which sets this case apart from absent.wav.
    std::ofstream(dir / "text.wav") << "This is a plain text file, not audio.\n";
}

class SimulateBadArgs : public ::testing::TestWithParam<BadCase> {};

TEST_P(SimulateBadArgs, ExitsTwoWithOneLineAndWritesNothing) {
    ScratchDir dir;
    PrepareInputs(dir);
    tooltest::ExpectRefusal(dir, std::string("simulate ") + GetParam().args, GetParam().named);
}

// The last argument names each test after its row. GoogleTest wants these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulateBadArgs,
    ::testing::Values(
        BadCase{"NegativePingLength", "--in {dir}good.wav --out {dir}rx.wav --ping 1:-0.5", "length must exceed"},
        BadCase{"PingAfterTheEnd", "--in {dir}good.wav --out {dir}rx.wav --ping 1.5:1", "after the end of the output"},
        BadCase{"PingNotANumber", "--in {dir}good.wav --out {dir}rx.wav --ping 1:x", "expected AT:LENGTH"},
        BadCase{"PingFourFields", "--in {dir}good.wav --out {dir}rx.wav --ping 1:0.5:3:4", "expected AT:LENGTH"},
        BadCase{"PingPeakMixedWithoutSnr", "--in {dir}good.wav --out {dir}rx.wav --ping 0:0.5:3 --ping 1:0.5",
                "no --snr was given"},
        BadCase{"MissingInput", "--in {dir}absent.wav --out {dir}rx.wav --snr 3", "absent.wav: cannot open"},
        BadCase{"TextAsAudio", "--in {dir}text.wav --out {dir}rx.wav", "not a readable audio file"},
        BadCase{"StandardInput", "--in - --out {dir}rx.wav", "-: simulate reads its input twice"},
        BadCase{"ChannelOfAMonoFile", "--in {dir}good.wav --out {dir}rx.wav --channel right", "needs two channels"},
        BadCase{"SilenceCannotHaveAnSnr", "--in {dir}silent.wav --out {dir}rx.wav --snr 0", "only silence"},
        BadCase{"CarrierAboveNyquist", "--in {dir}good.wav --out {dir}rx.wav --snr 0 --carrier 6000:10",
                "--carrier: the frequency must lie between 0 and 5512.5 Hz"},
        BadCase{"CarrierWithoutLevel", "--in {dir}good.wav --out {dir}rx.wav --carrier 1000", "expected HZ:DB"},
        BadCase{"CarrierTooLoud", "--in {dir}good.wav --out {dir}rx.wav --carrier 1000:81", "level must be within"},
        BadCase{"ImpulsesAtRateZero", "--in {dir}good.wav --out {dir}rx.wav --impulses 0:20",
                "--impulses: the rate must be above 0 and at most 100 a second"},
        BadCase{"ImpulsesNotNumbers", "--in {dir}good.wav --out {dir}rx.wav --impulses often:20", "expected RATE:DB"},
        BadCase{"NegativeLead", "--in {dir}good.wav --out {dir}rx.wav --lead=-1", "--lead must be"},
        BadCase{"ClockTooFast", "--in {dir}good.wav --out {dir}rx.wav --clock-ppm 200000", "--clock-ppm must be"},
        BadCase{"OffsetTooLarge", "--in {dir}good.wav --out {dir}rx.wav --freq-offset 3000", "--freq-offset must be"},
        BadCase{"ThreeFadingPaths", "--in {dir}good.wav --out {dir}rx.wav --fading 1 --fading-paths 3",
                "--fading-paths must be 1 or 2"},
        BadCase{"PathsWithoutFading", "--in {dir}good.wav --out {dir}rx.wav --fading-paths 2", "needs --fading"},
        BadCase{"PathDelayTooLong", "--in {dir}good.wav --out {dir}rx.wav --fading 1 --fading-paths 2 --path-delay 11",
                "--path-delay must be"},
        BadCase{"PathDelayWithOnePath", "--in {dir}good.wav --out {dir}rx.wav --fading 1 --path-delay 1",
                "--path-delay needs --fading-paths 2"},
        BadCase{"NoOutputNamed", "--in {dir}good.wav --snr 3", "--out"},
        BadCase{"OutputOverTheInput", "--in {dir}good.wav --out {dir}good.wav", "good.wav: --out names the input file"},
        BadCase{"OutputDirectoryMissing", "--in {dir}good.wav --out {dir}none/rx.wav", "cannot create output"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellmark
