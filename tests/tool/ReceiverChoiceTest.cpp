/*
 * Runs the built command-line program on one encoded message with both receiver names and expects
 * the same JSON fields from each, then checks that an unknown name is refused.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

TEST(ToolReceiverChoice, EnhancedGivesTheSameFields) {
    ScratchDir dir;
    EncodeOptions options;
    options.outPath = dir / "cq.wav";
    options.text = "CQ DE DL1ABC";
    options.blocks = 30;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(options, err), 0) << err.str();

    for (const char* receiver : {"standard", "enhanced"}) {
        const auto run = tooltest::RunModem(dir, "decode " + (dir / "cq.wav") + " --json --receiver " + receiver);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json result = Json::Parse(run.out);
        // The message has 12 characters, and 68 spaces fill the line to 80.
        EXPECT_EQ(result["validated"].text, std::string("CQ DE DL1ABC").append(68, ' ')) << receiver;
        EXPECT_NE(result["duplicates"].text.find("CQ DE DL\r\n"), std::string::npos) << receiver;
        EXPECT_NE(result["crude"].text.find("CQ DE DL"), std::string::npos) << receiver;
        // Two primed blocks come on top of the 30 asked for.
        EXPECT_EQ(result["blocks"].number, 32) << receiver;
        EXPECT_FALSE(result["acquisitions"].items.empty()) << receiver;
    }
}

TEST(ToolReceiverChoice, UnknownReceiverIsRefused) {
    ScratchDir dir;
    // No cq.wav is created here, yet the single error line must name the option.
    tooltest::ExpectRefusal(dir, "decode {dir}cq.wav --receiver fancy", "--receiver");
}

}  // namespace
}  // namespace quellmark
