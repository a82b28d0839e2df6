/*
 * Runs the modem program with a command line and compares the words it prints. Help texts are
 * searched for leftovers of the option library's notation, and refused values must end with status
 * 2 and one exact line on standard error. Each run goes through RunModem in the test's own scratch
 * directory, so a test can make a recording there and then decode it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tool/ToolTestSupport.h"

namespace quellmark {
namespace {

using tooltest::ModemRun;
using tooltest::RunModem;
using tooltest::ScratchDir;

// What CLI11 writes in its own notation, which no help text shows.
constexpr const char* kNotation[] = {"REQUIRED", "Excludes:", "Needs:", ":INT", ":FLOAT", " INT ", " FLOAT ",
                                     "in [", ":{", "FILE FILE"};

// The empty command leaves just " --help", which asks for the program's own help; the other
// entries ask for that of a subcommand.
TEST(PlainTexts, EveryHelpIsWithoutCli11sNotation) {
    ScratchDir dir;
    for (const char* command : {"", "encode", "decode", "simulate", "stream"}) {
        SCOPED_TRACE(command);
        const ModemRun run = RunModem(dir, std::string(command) + " --help");
        EXPECT_EQ(run.status, 0);
        ASSERT_FALSE(run.out.empty());
        for (const char* notation : kNotation) EXPECT_EQ(run.out.find(notation), std::string::npos) << notation;
    }
    // The words in their place.
    EXPECT_NE(RunModem(dir, "encode --help").out.find("--out FILE (required)"), std::string::npos);
    // An option that excludes another must say so in words, since "Excludes:" is among the
    // notation refused above.
    EXPECT_NE(RunModem(dir, "encode --help").out.find("(not with"), std::string::npos);
    // The space after N matters: it shows that the placeholder is the bare letter, with no type
    // name joined to it.
    EXPECT_NE(RunModem(dir, "encode --help").out.find("--blocks N "), std::string::npos);
}

TEST(PlainTexts, AWrongValueIsAnsweredWithTheValidChoices) {
    ScratchDir dir;
    struct Case {
        const char* args;
        const char* line;
    };
    // No x.wav is made, yet the expected lines speak of the option alone, so the values must be
    // checked before the input is missed. In "retrack,fast" the list is split at the comma and
    // just the unknown part is named. --expect takes two or three parts, so both one part and four
    // are refused with the same line.
    const Case cases[] = {
        {"decode x.wav --receiver enhancd",
         "quellmark-modem: --receiver: 'enhancd' is not a receiver: enhanced or standard (see --help)\n"},
        {"decode x.wav --channel middle",
         "quellmark-modem: --channel: 'middle' is not a channel: left or right (see --help)\n"},
        {"stream --format s24", "quellmark-modem: --format: 's24' is not a sample format: f32 or s16 (see --help)\n"},
        {"decode x.wav --enhanced-without retrack,fast",
         "quellmark-modem: --enhanced-without: 'fast' is not a technique: retrack, coherent, long-reach, choice, "
         "rivals, repeats, combining, frequency, fallback, cycle or interference (see --help)\n"},
        {"decode x.wav --receiver enhanced --expect G4XYZ",
         "quellmark-modem: --expect: give the own call and the other station's, and its grid if known: "
         "MYCALL,DXCALL[,DXGRID] (see --help)\n"},
        {"stream --receiver enhanced --expect G4XYZ,PA3ABC,JO22,EXTRA",
         "quellmark-modem: --expect: give the own call and the other station's, and its grid if known: "
         "MYCALL,DXCALL[,DXGRID] (see --help)\n"},
        {"encode --out x.wav --text A --text-file t.txt",
         "quellmark-modem: --text and --text-file cannot be given together (see --help)\n"},
    };
    for (const Case& c : cases) {
        const ModemRun run = RunModem(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        // The whole of standard error is compared, final newline included, so an extra usage text
        // or a second message fails the case.
        EXPECT_EQ(run.err, c.line);
    }
    // A name in any case is taken, as before.
    const std::string wav = dir / "a.wav";
    ASSERT_EQ(RunModem(dir, "encode --out " + wav + " --blocks 1").status, 0);
    const ModemRun upper = RunModem(dir, "decode " + wav + " --receiver ENHANCED --channel LEFT");
    EXPECT_EQ(upper.err.find("is not a receiver"), std::string::npos) << upper.err;
    EXPECT_EQ(RunModem(dir, "decode " + wav + " --receiver ENHANCED").status, 0);
}

}  // namespace
}  // namespace quellmark
