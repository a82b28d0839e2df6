/*
 * Checks the reported frequency offset against a known one. One clean recording is shifted by the
 * simulate command, decoded by the enhanced receiver as JSON and as tables, and compared with the
 * shift that was asked for. The unshifted recording is then decoded without naming a receiver, to
 * show that the field is absent.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

// The enhanced receiver says where it heard each ping and each message (whole
// Hz off frequency, "df"), in the JSON and in the tables; the standard
// receiver makes no estimate and its output has no such field or column.
TEST(ToolOffsets, PingsAndMessagesSayHowFarOffTheyWereHeard) {
    ScratchDir dir;
    EncodeOptions options;
    options.outPath = dir / "sent.wav";
    options.text = "G4XYZ PA3ABC 26 26";
    options.seconds = 12;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(options, err), 0) << err.str();

    // One offset on each side of zero, so that a lost sign is caught. Both lie within the 400 Hz
    // tolerance given to the decoder.
    for (const int offset : {-310, 270}) {
        const std::string simulate = "simulate --in {dir}sent.wav --out {dir}off.wav --snr 10 --seed 4 --freq-offset " +
                                     std::to_string(offset) + " --ping 1:3 --ping 6:4";
        const auto noisy = tooltest::RunModem(dir, tooltest::Expand(simulate, dir));
        ASSERT_EQ(noisy.status, 0) << noisy.err;

        const auto run = tooltest::RunModem(
            dir, tooltest::Expand("decode {dir}off.wav --json --pings --messages --receiver enhanced --tolerance 400", dir));
        ASSERT_EQ(run.status, 0) << run.err;
        const Json result = Json::Parse(run.out);
        int withFrames = 0;
        for (const Json& ping : result["pings"].items) {
            // A ping without frames is passed over, since its offset is not checked against a
            // decoded signal. The count below keeps the loop from passing with nothing compared.
            if (ping["frames"].items.empty()) continue;
            ++withFrames;
            // For -310 this accepts -312 to -308.
            EXPECT_NEAR(ping["df"].number, offset, 2) << run.out;
        }
        EXPECT_EQ(withFrames, 2) << run.out;
        ASSERT_EQ(result["messages"].items.size(), 1u) << run.out;
        EXPECT_NEAR(result["messages"].items[0]["df"].number, offset, 2) << run.out;

        const auto table = tooltest::RunModem(
            dir, tooltest::Expand("decode {dir}off.wav --pings --messages --receiver enhanced --tolerance 400", dir));
        ASSERT_EQ(table.status, 0) << table.err;
        EXPECT_NE(table.out.find("peak dB  df Hz  frames  text\n"), std::string::npos) << table.out;
        // The ping table has a frames column before the text, so this heading can match only the
        // message table.
        EXPECT_NE(table.out.find("peak dB  df Hz  text\n"), std::string::npos) << table.out;
    }

    const auto standard = tooltest::RunModem(dir, tooltest::Expand("decode {dir}sent.wav --json --pings --messages", dir));
    ASSERT_EQ(standard.status, 0) << standard.err;
    const Json result = Json::Parse(standard.out);
    // The list must hold an entry before its first one is looked at.
    ASSERT_FALSE(result["pings"].items.empty()) << standard.out;
    EXPECT_EQ(result["pings"].items[0].fields.count("df"), 0u) << standard.out;
    ASSERT_FALSE(result["messages"].items.empty()) << standard.out;
    EXPECT_EQ(result["messages"].items[0].fields.count("df"), 0u) << standard.out;
}

}  // namespace
}  // namespace quellmark
