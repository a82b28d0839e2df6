#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "core/Tables.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

using tooltest::ScratchDir;

constexpr std::size_t kPrimed = 2 * kBlockSize;

tooltest::Audio EncodeAndRead(const ScratchDir& dir, EncodeOptions options, std::string* errText = nullptr) {
    options.outPath = dir / "out.wav";
    std::ostringstream err;
    EXPECT_EQ(RunEncode(options, err), 0) << err.str();
    if (errText) *errText = err.str();
    return tooltest::ReadAudio(options.outPath);
}

struct LengthCase {
    std::optional<std::int64_t> blocks;
    std::optional<double> seconds;
    std::int64_t expectedBlocks;
};

class EncodeLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(EncodeLength, IsPrimedSilencePlusWholeBlocks) {
    ScratchDir dir;
    EncodeOptions options;
    options.text = "HELLO WORLD";
    options.blocks = GetParam().blocks;
    options.seconds = GetParam().seconds;
    const auto audio = EncodeAndRead(dir, options);
    EXPECT_EQ(audio.info.channels, 1);
    EXPECT_EQ(audio.info.samplerate, 11025);
    EXPECT_EQ(audio.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(audio.samples.size(), kPrimed + kBlockSize * static_cast<std::size_t>(GetParam().expectedBlocks));
    for (std::size_t i = 0; i < kPrimed; ++i) ASSERT_EQ(audio.samples[i], 0) << "sample " << i;
    if (GetParam().expectedBlocks > 0) {
        EXPECT_NE(audio.samples[kPrimed], 0);  // a tone starts at its peak
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeLength,
                         ::testing::Values(LengthCase{std::nullopt, std::nullopt, 64}, LengthCase{0, std::nullopt, 0},
                                           LengthCase{3, std::nullopt, 3}, LengthCase{std::nullopt, 1.0, 6},
                                           LengthCase{std::nullopt, 0.0, 0}, LengthCase{std::nullopt, 10.0, 54}));

TEST(EncodeSeconds, RoundsUpToWholeBlocks) {
    struct Case {
        double seconds;
        std::int64_t blocks;
    };
    // 2048 / 11025 s is one block exactly; a hair more needs a second one.
    for (const Case c : {Case{0.0, 0}, Case{0.1, 1}, Case{0.5, 3}, Case{1.0, 6}, Case{0.18576, 2},
                         Case{0.18575, 1}, Case{60.0, 323}})
        EXPECT_EQ(BlocksForSeconds(c.seconds), c.blocks) << c.seconds;
}

std::vector<std::int16_t> DriveTransmitter(const std::string& text, std::int64_t blocks, const char* callsign,
                                           std::int64_t cwIdAt, int* cwIdBlocks = nullptr) {
    auto tx = std::make_unique<Transmitter>();
    if (callsign) tx->BuildCwId(callsign);
    tx->BuildFrames(text + std::string(kFramePadding, ' '));
    tx->ResetRing();
    if (cwIdBlocks) *cwIdBlocks = tx->cwIdWaveform.blockCount + 1;
    std::vector<std::int16_t> audio(kPrimed, 0);
    std::array<std::int16_t, kBlockSize> block{};
    for (std::int64_t feed = 0; feed < blocks; ++feed) {
        if (callsign && feed == cwIdAt) tx->StartCwId();
        tx->FillPlaybackBlock(block.data());
        audio.insert(audio.end(), block.begin(), block.end());
    }
    return audio;
}

TEST(EncodeCwId, IdentificationWhereAskedThenFrameStreamResumes) {
    ScratchDir dir;
    EncodeOptions options;
    options.text = "HELLO WORLD";
    options.blocks = 45;
    options.cwIdCallsign = "K1ABC";
    options.cwIdAt = 5;
    const auto audio = EncodeAndRead(dir, options);

    int idBlocks = 0;
    const auto expected = DriveTransmitter("HELLO WORLD", 45, "K1ABC", 5, &idBlocks);
    ASSERT_EQ(audio.samples, expected);

    // Independently of the mirror above: frames before the identification,
    // the identification blocks, then the frames continue where they stopped.
    const auto plain = DriveTransmitter("HELLO WORLD", 45, nullptr, 0);
    auto tx = std::make_unique<Transmitter>();
    tx->BuildCwId("K1ABC");
    ASSERT_LT(5 + idBlocks, 45);
    const auto blockAt = [](const std::vector<std::int16_t>& a, std::int64_t feed) {
        return std::vector<std::int16_t>(a.begin() + kPrimed + feed * kBlockSize,
                                         a.begin() + kPrimed + (feed + 1) * kBlockSize);
    };
    for (int feed = 0; feed < 5; ++feed) EXPECT_EQ(blockAt(audio.samples, feed), blockAt(plain, feed)) << feed;
    for (int b = 0; b < idBlocks; ++b) {
        const auto* id = &tx->cwIdWaveform.samples[static_cast<std::size_t>(b) * kBlockSize];
        EXPECT_EQ(blockAt(audio.samples, 5 + b), std::vector<std::int16_t>(id, id + kBlockSize)) << b;
    }
    for (int feed = 5 + idBlocks; feed < 45; ++feed)
        EXPECT_EQ(blockAt(audio.samples, feed), blockAt(plain, feed - idBlocks)) << feed;
}

TEST(EncodeCwId, StartsBeforeTheFirstFeedByDefault) {
    ScratchDir dir;
    EncodeOptions options;
    options.blocks = 12;
    options.cwIdCallsign = "";
    const auto audio = EncodeAndRead(dir, options);
    // "DE " alone: 7 identification blocks, the last silent.
    EXPECT_EQ(audio.samples, DriveTransmitter("", 12, "", 0));
    for (std::size_t i = kPrimed + 6 * kBlockSize; i < kPrimed + 7 * kBlockSize; ++i) {
        ASSERT_EQ(audio.samples[i], 0) << i;
    }
    EXPECT_NE(audio.samples[kPrimed + 7 * kBlockSize], 0);
}

TEST(EncodeText, IsSentByteForByteWithoutUpperCasing) {
    ScratchDir dir;
    const std::string text = "hello World!\r\nABC";
    EncodeOptions options;
    options.blocks = 8;
    options.textFile = dir / "text.txt";
    {
        std::ofstream(*options.textFile, std::ios::binary) << text;
    }
    const auto audio = EncodeAndRead(dir, options);
    EXPECT_EQ(audio.samples, DriveTransmitter(text, 8, nullptr, 0));
    EXPECT_NE(audio.samples, DriveTransmitter("HELLO WORLD!\r\nABC", 8, nullptr, 0));
}

TEST(EncodeText, TooManyFramesWarnsAndStillWrites) {
    ScratchDir dir;
    EncodeOptions options;
    options.blocks = 4;
    options.text = std::string(900, 'E');
    std::string err;
    const auto audio = EncodeAndRead(dir, options, &err);
    // 900 characters need 113 frames: 11 beyond the 102 a stream holds.
    EXPECT_NE(err.find("warning"), std::string::npos);
    EXPECT_NE(err.find("11 more frames"), std::string::npos);
    EXPECT_EQ(audio.samples, DriveTransmitter(options.text.value(), 4, nullptr, 0));
}

}  // namespace
}  // namespace quellmark
