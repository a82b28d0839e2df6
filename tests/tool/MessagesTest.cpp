/*
 * Checks that the message rows of a decoded recording keep to their own stretch of time. Two texts
 * are encoded separately, joined end to end, given noise by the simulate command and decoded with
 * each receiver. Both the JSON rows and the printed table are compared, from separate runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <tuple>
#include <string>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Decode.h"
#include "tools/Encode.h"
#include "tools/Simulate.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

// The other station changes its text after 15 s of a 45-s recording: the
// rows of the later span hold the new text alone, with nothing of the old
// one's third slot, whichever receiver decodes.
TEST(ToolMessages, ARowHoldsOnlyWhatItsSpanValidated) {
    // The spans are 30 s long, so the first holds the old text and 15 s of the new, and the second
    // only the new. A frame carries 8 characters: the old text splits into "PA3ABC D", "E G4XYZ "
    // and "R26", the new one into "73 73 PA" and "3ABC    ". A third slot left over would add R26
    // to the later row.
    ScratchDir dir;
    const std::string first = dir / "first.wav", second = dir / "second.wav";
    for (const auto& [text, seconds, path] :
         {std::tuple{"PA3ABC DE G4XYZ R26", 15, first}, std::tuple{"73 73 PA3ABC", 30, second}}) {
        EncodeOptions options;
        options.outPath = path;
        options.text = text;
        options.seconds = seconds;
        std::ostringstream err;
        ASSERT_EQ(RunEncode(options, err), 0) << err.str();
    }
    // sox joins its inputs in the order given, so the change of text falls at 15 s.
    ASSERT_EQ(std::system(("sox " + first + " " + second + " " + (dir / "both.wav")).c_str()), 0);
    const auto noisy =
        tooltest::RunModem(dir, tooltest::Expand("simulate --in {dir}both.wav --out {dir}noisy.wav --snr 20 --seed 2", dir));
    ASSERT_EQ(noisy.status, 0) << noisy.err;

    for (const char* receiver : {"standard", "enhanced"}) {
        const auto run = tooltest::RunModem(dir, tooltest::Expand("decode {dir}noisy.wav --json --messages --receiver ", dir) + receiver);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json rows = Json::Parse(run.out)["messages"];
        ASSERT_EQ(rows.items.size(), 2u) << run.out;
        EXPECT_EQ(rows.items[0]["start"].number, 0) << receiver;
        EXPECT_NE(rows.items[0]["text"].text.find("R26"), std::string::npos) << receiver;
        EXPECT_EQ(rows.items[1]["start"].number, 30) << receiver;
        EXPECT_EQ(rows.items[1]["text"].text, "73 73 PA3ABC    ") << receiver;
        EXPECT_GT(rows.items[1]["frames"].number, 50) << receiver;
        EXPECT_EQ(rows.items[1]["pings"].number, 1) << receiver;
        EXPECT_GT(rows.items[1]["peak_db"].number, 0) << receiver;

        const auto table = tooltest::RunModem(dir, tooltest::Expand("decode {dir}noisy.wav --messages --receiver ", dir) + receiver);
        ASSERT_EQ(table.status, 0) << table.err;
        EXPECT_NE(table.out.find("Messages: 2\n"), std::string::npos) << table.out;
        EXPECT_NE(table.out.find("73 73 PA3ABC    \n"), std::string::npos) << table.out;
    }
}

}  // namespace
}  // namespace quellmark
