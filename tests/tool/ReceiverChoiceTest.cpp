#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "io/audiofile/AudioReader.h"
#include "tools/Encode.h"
#include "tools/Simulate.h"
#include "tools/ToolViews.h"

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

// A minute of band noise: the enhanced receiver read about 3100 crude
// characters from it (a third of them #), the standard one none. Crude
// characters are shown only while a receiver's detector finds a signal,
// which noise fools now and then for a block.
TEST(ToolReceiverChoice, NoiseGivesNextToNoCrudeCharacters) {
    ScratchDir dir;
    std::vector<std::int16_t> noise(60 * 11025);
    std::uint32_t state = 99;
    for (std::int16_t& sample : noise) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<std::int16_t>(static_cast<int>(state >> 20) - 2048);  // uniform, about -24 dBFS RMS
    }
    tooltest::WriteAudio(dir / "noise.wav", noise, 1, 11025);
    for (const char* receiver : {"standard", "enhanced"}) {
        const auto run = tooltest::RunModem(dir, "decode " + (dir / "noise.wav") + " --json --receiver " + receiver);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json result = Json::Parse(run.out);
        EXPECT_LE(result["crude"].text.size(), 100u) << receiver << ": " << result["crude"].text;
    }
}

TEST(ToolReceiverChoice, UnknownReceiverIsRefused) {
    ScratchDir dir;
    // No cq.wav is created here, yet the single error line must name the option.
    tooltest::ExpectRefusal(dir, "decode {dir}cq.wav --receiver fancy", "--receiver");
}

// Every payload the enhanced receiver's line shows has been in one of its
// block reports (what the ping list and the log read), those read from the
// combined repetitions included: 20 s of text at -12 to -6 dB, where most of
// what the line shows comes from combining, three seeds each.
TEST(ToolReceiverChoice, EnhancedReportsEverySlotItShows) {
    ScratchDir dir;
    const std::string text = "CQ CQ DE QM1ABC QM1ABC K";
    EncodeOptions encode;
    encode.outPath = dir / "sent.wav";
    encode.text = text;
    encode.seconds = 20.0;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(encode, err), 0) << err.str();
    int slotsShown = 0, combinedReported = 0;
    for (const double snr : {-12.0, -10.0, -8.0, -6.0}) {
        for (const std::uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(snr) + " dB, seed " + std::to_string(seed));
            SimulateOptions simulate;
            simulate.inPath = encode.outPath;
            simulate.outPath = dir / "heard.wav";
            simulate.snrDb = snr;
            simulate.seed = seed;
            ASSERT_EQ(RunSimulate(simulate, err), 0) << err.str();
            AudioReader reader;
            std::string error;
            ASSERT_TRUE(reader.Open(simulate.outPath, error)) << error;
            EnhancedReceiver receiver;
            ToolViews views;
            std::string reported;
            std::array<std::int16_t, kBlockSize> slot{};
            while (reader.ReadSlot(slot.data(), error) > 0) {
                const BlockReport report = receiver.ProcessSlot(slot.data(), views);
                reported.append(report.frames);
                combinedReported += report.combinedFrames;
            }
            reported.append(receiver.FinishInput(views).frames);
            const MessageState shown = receiver.Message();
            for (int s = 0; s < kMessageSlots; ++s) {
                if (!shown.received[s]) continue;
                ++slotsShown;
                const std::string payload(&shown.line[s * kPayloadLength], kPayloadLength);
                bool found = false;
                for (std::size_t at = 0; at + kFrameLength <= reported.size(); at += kFrameLength)
                    found = found || (reported[at] == '0' + s && reported.compare(at + 1, kPayloadLength, payload) == 0);
                EXPECT_TRUE(found) << "slot " << s << " shows \"" << payload << "\"";
            }
        }
    }
    EXPECT_GE(slotsShown, 12 * 2) << "the line shows most of the message in most runs";
    EXPECT_GT(combinedReported, 0);
}

}  // namespace
}  // namespace quellmark
