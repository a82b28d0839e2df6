#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Decode.h"
#include "tools/Encode.h"
#include "tools/Simulate.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

constexpr double kBlockSeconds = 2048.0 / 11025.0;

struct Decoded {
    int status = -1;
    std::string out;
    std::string err;
};

Decoded DecodeWithPings(const std::string& path, bool json, ReceiverChoice receiver = ReceiverChoice::Standard) {
    DecodeOptions options;
    options.inPath = path;
    options.json = json;
    options.pings = true;
    options.receiver = receiver;
    std::ostringstream out, err;
    Decoded decoded;
    decoded.status = RunDecode(options, out, err);
    decoded.out = out.str();
    decoded.err = err.str();
    return decoded;
}

// Every frame a ping reports is one the receiver validated: its 8 message
// characters fill its slot of the validated line, or (a repeat of a filled
// slot) went to the duplicates.
void ExpectFramesWereValidated(const Json& ping, const Json& result) {
    const std::string& validated = result["validated"].text;
    const std::string& duplicates = result["duplicates"].text;
    for (const Json& frame : ping["frames"].items) {
        ASSERT_EQ(frame.text.size(), 10u) << frame.text;
        const int slot = frame.text[0] - '0';
        ASSERT_GE(slot, 0);
        ASSERT_LE(slot, 9);
        const std::string body = frame.text.substr(1, 8);
        EXPECT_TRUE(validated.substr(static_cast<std::size_t>(slot) * 8, 8) == body ||
                    duplicates.find(body) != std::string::npos)
            << "frame " << frame.text << " is in neither the validated line nor the duplicates";
    }
}

// The golden ping train: the message at -5 dB, heard only in a 15 dB ping at
// 0.6 s (0.5 s long) and a 12 dB one at 1.8 s (0.4 s long).
TEST(ToolPings, GoldenPingTrainGivesBothPingsWithTheirTextAndFrames) {
    const Decoded run = DecodeWithPings(QUELLMARK_TEST_DATA_DIR "/golden-pings.wav", true);
    ASSERT_EQ(run.status, 0) << run.err;
    const Json result = Json::Parse(run.out);
    const auto& pings = result["pings"].items;
    ASSERT_EQ(pings.size(), 2u) << run.out;

    const double placed[] = {0.6, 1.8};
    std::string text;
    for (std::size_t i = 0; i < pings.size(); ++i) {
        EXPECT_NEAR(pings[i]["start"].number, placed[i], kBlockSeconds) << "ping " << i;
        EXPECT_GE(pings[i]["duration"].number, kBlockSeconds - 0.001) << "ping " << i;
        text += pings[i]["text"].text;
        ExpectFramesWereValidated(pings[i], result);
    }
    EXPECT_GT(pings[0]["duration"].number, pings[1]["duration"].number);
    // The signal is below the noise outside the pings: every character
    // decoded in the file was decoded during one of them.
    EXPECT_EQ(text, result["crude"].text);
    // The one frame validated ("CQ CQ DE") came in the first ping.
    ASSERT_EQ(pings[0]["frames"].items.size(), 1u);
    EXPECT_EQ(pings[0]["frames"].items[0].text.substr(1, 8), "CQ CQ DE");
    EXPECT_TRUE(pings[1]["frames"].items.empty());

    // The same pings as a table after the crude data.
    const Decoded plain = DecodeWithPings(QUELLMARK_TEST_DATA_DIR "/golden-pings.wav", false);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::size_t table = plain.out.find("Pings: 2\n  start s  duration s  peak dB  frames  text\n");
    ASSERT_NE(table, std::string::npos) << plain.out;
    EXPECT_GT(table, plain.out.find("Crude Data:"));
    std::istringstream rows(plain.out.substr(table));
    std::string line;
    std::getline(rows, line);
    std::getline(rows, line);
    for (const Json& ping : pings) {
        ASSERT_TRUE(std::getline(rows, line));
        double start = 0, duration = 0, peak = 0;
        int frames = -1;
        std::istringstream row(line);
        row >> start >> duration >> peak >> frames;
        EXPECT_NEAR(start, ping["start"].number, 0.0005) << line;
        EXPECT_NEAR(duration, ping["duration"].number, 0.0005) << line;
        EXPECT_NEAR(peak, ping["peak_db"].number, 0.05) << line;
        EXPECT_EQ(frames, static_cast<int>(ping["frames"].items.size())) << line;
        EXPECT_NE(line.find(ping["text"].text), std::string::npos) << line;
    }
}

// Three pings of different lengths placed into a longer transmission.
TEST(ToolPings, ThreeSimulatedPingsAreFoundWhereTheyWerePut) {
    ScratchDir dir;
    EncodeOptions encode;
    encode.outPath = dir / "long.wav";
    encode.text = "CQ CQ DE QM1ABC QM1ABC K";
    encode.blocks = 65;  // about 12 s
    std::ostringstream err;
    ASSERT_EQ(RunEncode(encode, err), 0) << err.str();

    SimulateOptions simulate;
    simulate.inPath = encode.outPath;
    simulate.outPath = dir / "pings.wav";
    simulate.snrDb = -5;
    simulate.pings = {{1.0, 2.0, 20.0}, {5.0, 1.2, 20.0}, {9.0, 0.6, 20.0}};
    simulate.seed = 11;
    ASSERT_EQ(RunSimulate(simulate, err), 0) << err.str();

    // Both receivers report what the ping list needs.
    for (ReceiverChoice receiver : {ReceiverChoice::Standard, ReceiverChoice::Enhanced}) {
        const bool enhanced = receiver == ReceiverChoice::Enhanced;
        const Decoded run = DecodeWithPings(simulate.outPath, true, receiver);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json result = Json::Parse(run.out);
        const auto& pings = result["pings"].items;
        ASSERT_EQ(pings.size(), 3u) << "enhanced " << enhanced << ": " << run.out;
        for (std::size_t i = 0; i < pings.size(); ++i) {
            EXPECT_NEAR(pings[i]["start"].number, simulate.pings[i].at, kBlockSeconds) << enhanced << " ping " << i;
            EXPECT_FALSE(pings[i]["frames"].items.empty()) << enhanced << " ping " << i << " delivered no frame";
            ExpectFramesWereValidated(pings[i], result);
            if (i > 0) {
                EXPECT_LT(pings[i]["duration"].number, pings[i - 1]["duration"].number) << enhanced << " ping " << i;
            }
        }
    }
}

// Noise alone: no ping, an empty array and an empty table.
TEST(ToolPings, NoiseAloneHasNoPings) {
    ScratchDir dir;
    std::mt19937 random(5);
    std::vector<std::int16_t> noise(11025 * 4);
    for (auto& sample : noise) sample = static_cast<std::int16_t>(static_cast<int>(random() % 8193) - 4096);
    tooltest::WriteAudio(dir / "noise.wav", noise, 1, 11025);

    const Decoded json = DecodeWithPings(dir / "noise.wav", true);
    ASSERT_EQ(json.status, 0) << json.err;
    const Json result = Json::Parse(json.out);
    EXPECT_EQ(result["pings"].kind, Json::Kind::Array);
    EXPECT_TRUE(result["pings"].items.empty()) << json.out;

    const Decoded plain = DecodeWithPings(dir / "noise.wav", false);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("\nPings: 0\n"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("start s"), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace quellmark
