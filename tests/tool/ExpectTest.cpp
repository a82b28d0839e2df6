#include <gtest/gtest.h>

#include <string>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

// decode --expect lists the frames it copied from the expected messages,
// and its pings count those they carried; without the calls there is no
// such list.
TEST(ToolExpect, CopiesAreListedAndCountedInThePings) {
    ScratchDir dir;
    for (const char* step : {"encode --out {dir}sent.wav --text 'PA3ABC G4XYZ 26 26' --seconds 10",
                             "simulate --in {dir}sent.wav --out {dir}heard.wav --snr -8 --seed 12"}) {
        const auto run = tooltest::RunModem(dir, tooltest::Expand(step, dir));
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const auto run = tooltest::RunModem(
        dir, tooltest::Expand("decode {dir}heard.wav --json --pings --receiver enhanced --expect PA3ABC,G4XYZ", dir));
    ASSERT_EQ(run.status, 0) << run.err;
    const Json decoded = Json::Parse(run.out);
    const Json& copies = decoded["expected"];
    EXPECT_GT(copies.items.size(), 10u) << run.out;
    for (const Json& frame : copies.items) {
        const std::string f = frame.text.substr(0, 9);
        EXPECT_TRUE(f == "0PA3ABC G" || f == "14XYZ 26 " || f == "226      ") << frame.text;
    }
    double counted = 0;
    for (const Json& ping : decoded["pings"].items)
        if (ping.fields.count("expected")) counted += ping["expected"].number;
    // Copies of blocks that did not pass the carrier test lie in no ping.
    EXPECT_GT(counted, 0);
    EXPECT_LE(counted, static_cast<double>(copies.items.size()));

    const auto blind =
        tooltest::RunModem(dir, tooltest::Expand("decode {dir}heard.wav --json --receiver enhanced", dir));
    ASSERT_EQ(blind.status, 0) << blind.err;
    EXPECT_EQ(Json::Parse(blind.out).fields.count("expected"), 0u);
    const auto standard = tooltest::RunModem(dir, tooltest::Expand("decode {dir}heard.wav --expect PA3ABC,G4XYZ", dir));
    EXPECT_EQ(standard.status, 2);
    EXPECT_NE(standard.err.find("--expect needs --receiver enhanced"), std::string::npos) << standard.err;
}

}  // namespace
}  // namespace quellmark
