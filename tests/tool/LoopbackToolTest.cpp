/*
 * Sends text through RunEncode into a WAV file and reads it back with RunDecode, so the two are
 * checked against each other instead of against stored audio. Encode writes into a per-test
 * scratch directory, DecodeJson parses the report, and the tests compare its fields. The noise
 * tests put seeded samples in place of the transmission or on top of it. The last test uses no
 * audio: it passes all 256 byte values through the JSON writer and the strict reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Decode.h"
#include "tools/Encode.h"
#include "tools/JsonText.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

// Returns void because ASSERT_EQ needs it. A failed assertion leaves only this helper, so the
// calling test still goes on to its next statement.
void Encode(const std::string& out, const std::string& text, std::int64_t blocks) {
    EncodeOptions options;
    options.outPath = out;
    options.text = text;
    options.blocks = blocks;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(options, err), 0) << err.str();
}

// Returns a value, so it can only use EXPECT: after a failed decode the output is still parsed,
// and Parse throws if that output is not one complete JSON value.
Json DecodeJson(const std::string& path) {
    DecodeOptions options;
    options.inPath = path;
    options.json = true;
    std::ostringstream out, err;
    EXPECT_EQ(RunDecode(options, out, err), 0) << err.str();
    return Json::Parse(out.str());
}

// Text must be at most 80 characters, or the unsigned subtraction wraps. "HELLO WORLD" has 11 and
// gains 69 spaces.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(ToolLoopback, HelloWorldValidatesWithDuplicates) {
    ScratchDir dir;
    Encode(dir / "hello.wav", "HELLO WORLD", 40);
    const Json result = DecodeJson(dir / "hello.wav");
    EXPECT_EQ(result["validated"].text, Padded("HELLO WORLD"));
    const std::string& duplicates = result["duplicates"].text;
    // The message repeats over the 40 blocks, so later copies land here as 8-character pieces:
    // "HELLO WO", then "RLD" with five spaces.
    EXPECT_NE(duplicates.find("HELLO WO\r\n"), std::string::npos);
    EXPECT_NE(duplicates.find("RLD     \r\n"), std::string::npos);
    EXPECT_NE(result["crude"].text.find("HELLO WO"), std::string::npos);
    EXPECT_EQ(result["blocks"].number, 42);  // two primed buffers and forty feeds
    ASSERT_FALSE(result["acquisitions"].items.empty());
    for (const Json& a : result["acquisitions"].items) {
        EXPECT_GE(a["block"].number, 0);
        EXPECT_LT(a["block"].number, 42);
        EXPECT_GE(a["phase"].number, 1);
        EXPECT_LE(a["phase"].number, 16);
    }
}

TEST(ToolLoopback, EightyCharactersComeBackWhole) {
    ScratchDir dir;
    const std::string text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG, PACK MY BOX WITH FIVE DOZEN JUGS ./";
    ASSERT_EQ(text.size(), 80u);
    Encode(dir / "eighty.wav", text, 64);
    EXPECT_EQ(DecodeJson(dir / "eighty.wav")["validated"].text, text);
}

TEST(ToolLoopback, FramesBeyondNineAreSentButNotPlaced) {
    ScratchDir dir;
    const std::string first80 = std::string(40, 'A') + std::string(40, 'B');
    // 88 characters make eleven pieces of 8. The first ten fill the 80-character line; the
    // eleventh shows up in the crude text behind ':', the character after '9' in ASCII.
    Encode(dir / "long.wav", first80 + "QRSTUVWX", 64);
    const Json result = DecodeJson(dir / "long.wav");
    EXPECT_EQ(result["validated"].text, first80);
    EXPECT_NE(result["crude"].text.find(":QRSTUVWX"), std::string::npos);
    EXPECT_EQ(result["duplicates"].text.find("QRSTUVWX"), std::string::npos);
}

// The fixed seed makes a run repeatable. Clamping comes before the cast because converting a
// double outside the 16-bit range is undefined.
std::vector<std::int16_t> Noise(std::size_t count, double sigma, unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> gauss(0.0, sigma);
    std::vector<std::int16_t> samples(count);
    for (auto& s : samples) s = static_cast<std::int16_t>(std::clamp(gauss(generator), -32000.0, 32000.0));
    return samples;
}

TEST(ToolLoopback, WhiteNoiseAloneValidatesNothing) {
    ScratchDir dir;
    tooltest::WriteAudio(dir / "noise.wav", Noise(60 * 2048, 4000.0, 7), 1, 11025);
    const Json result = DecodeJson(dir / "noise.wav");
    EXPECT_EQ(result["validated"].text, "");
    EXPECT_EQ(result["duplicates"].text, "");
    EXPECT_EQ(result["blocks"].number, 60);
}

TEST(ToolLoopback, MessageInModerateNoiseStillValidates) {
    ScratchDir dir;
    Encode(dir / "clean.wav", "HELLO WORLD", 60);
    const auto clean = tooltest::ReadAudio(dir / "clean.wav");
    const auto noise = Noise(clean.samples.size(), 3000.0, 11);
    std::vector<std::int16_t> noisy(clean.samples.size());
    // The sum is done in int, so it cannot wrap before the clamp: a sample of 32767 becomes 8191,
    // and the noise is added to that.
    for (std::size_t i = 0; i < noisy.size(); ++i)
        noisy[i] = static_cast<std::int16_t>(std::clamp(clean.samples[i] / 4 + noise[i], -32000, 32000));
    tooltest::WriteAudio(dir / "noisy.wav", noisy, 1, 11025);
    EXPECT_EQ(DecodeJson(dir / "noisy.wav")["validated"].text, Padded("HELLO WORLD"));
}

TEST(ToolLoopback, PlainOutputIsLabelled) {
    ScratchDir dir;
    Encode(dir / "hello.wav", "HELLO WORLD", 40);
    DecodeOptions options;
    options.inPath = dir / "hello.wav";
    std::ostringstream out, err;
    ASSERT_EQ(RunDecode(options, out, err), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("Validated Data: " + Padded("HELLO WORLD") + "\n"), std::string::npos);
    EXPECT_NE(text.find("Valid Duplicates:\nRLD     \nHELLO WO\n"), std::string::npos);
    EXPECT_NE(text.find("Crude Data:\n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(JsonText, EscapesEveryByteThatJsonCannotCarryRaw) {
    std::string all;
    // The counter is an int because an unsigned char could not reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string json;
    AppendJsonString(json, all);
    // Parse rejects raw control bytes and bytes above 0x7F, so getting the text back also proves
    // that those were escaped.
    EXPECT_EQ(Json::Parse(json).text, all);
    EXPECT_NE(json.find("\\u0000"), std::string::npos);
    EXPECT_NE(json.find("\\u00ff"), std::string::npos);
    EXPECT_NE(json.find("\\\""), std::string::npos);
}

}  // namespace
}  // namespace quellmark
