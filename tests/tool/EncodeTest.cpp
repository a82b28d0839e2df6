/*
 * Checks the WAV files RunEncode writes, mostly by comparing them sample for sample with a
 * Transmitter driven directly. EncodeAndRead runs the encoder and reads its file back, while
 * DriveTransmitter builds the expected samples from the same text, block count and callsign. Both
 * results begin with kPrimed samples of silence, so whole vectors can be compared. The other tests
 * cover length and rounding, reading of text files, warnings and the pitch of the identification.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "core/Tables.h"
#include "tests/simulate/SimulateTestSupport.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

using tooltest::ScratchDir;

// Two blocks, 4096 samples, of silence precede the first transmitted block, so feed n starts at
// sample 4096 + 2048 * n.
constexpr std::size_t kPrimed = 2 * kBlockSize;

// Takes the options by value and sets outPath itself, so callers leave that field alone. A failed
// run is recorded, but the file is still read.
tooltest::Audio EncodeAndRead(const ScratchDir& dir, EncodeOptions options, std::string* errText = nullptr) {
    options.outPath = dir / "out.wav";
    std::ostringstream err;
    EXPECT_EQ(RunEncode(options, err), 0) << err.str();
    if (errText) *errText = err.str();
    return tooltest::ReadAudio(options.outPath);
}

// With neither blocks nor seconds set, the encoder's default of 64 blocks is expected.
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
    // For 3 blocks this is 4096 + 3 * 2048 = 10240 samples.
    ASSERT_EQ(audio.samples.size(), kPrimed + kBlockSize * static_cast<std::size_t>(GetParam().expectedBlocks));
    for (std::size_t i = 0; i < kPrimed; ++i) ASSERT_EQ(audio.samples[i], 0) << "sample " << i;
    // With no blocks the file ends after the silence, and index kPrimed would lie past the end.
    if (GetParam().expectedBlocks > 0) {
        EXPECT_NE(audio.samples[kPrimed], 0);  // a tone starts at its peak
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeLength,
                         ::testing::Values(LengthCase{std::nullopt, std::nullopt, 64}, LengthCase{0, std::nullopt, 0},
                                           LengthCase{3, std::nullopt, 3}, LengthCase{std::nullopt, 1.0, 6},
                                           LengthCase{std::nullopt, 0.0, 0}, LengthCase{std::nullopt, 10.0, 54}));

// 0.18575 s is 2047.9 samples and fits one block, while 0.18576 s is 2048.004 and takes two. 60 s
// is 661500 samples, or 322.998 blocks, hence 323.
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

// Mirrors the encoder's order of calls: build the identification and the frames, reset the ring,
// then fill one block per feed. A null callsign means no identification, whereas an empty one
// still sends "DE ".
std::vector<std::int16_t> DriveTransmitter(const std::string& text, std::int64_t blocks, const char* callsign,
                                           std::int64_t cwIdAt, int* cwIdBlocks = nullptr) {
    auto tx = std::make_unique<Transmitter>();
    if (callsign) tx->BuildCwId(callsign);
    tx->BuildFrames(text + std::string(kFramePadding, ' '));
    tx->ResetRing();
    // blockCount is one less than the number of blocks the identification takes up, hence the + 1.
    if (cwIdBlocks) *cwIdBlocks = tx->CwIdSamples().blockCount + 1;
    std::vector<std::int16_t> audio(kPrimed, 0);
    std::array<std::int16_t, kBlockSize> block{};
    for (std::int64_t feed = 0; feed < blocks; ++feed) {
        // Started before the fill, so the identification already sounds in the block of feed
        // cwIdAt.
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
    // Leaves at least one frame block after the identification; otherwise the last loop would
    // check nothing.
    ASSERT_LT(5 + idBlocks, 45);
    const auto blockAt = [](const std::vector<std::int16_t>& a, std::int64_t feed) {
        return std::vector<std::int16_t>(a.begin() + kPrimed + feed * kBlockSize,
                                         a.begin() + kPrimed + (feed + 1) * kBlockSize);
    };
    for (int feed = 0; feed < 5; ++feed) EXPECT_EQ(blockAt(audio.samples, feed), blockAt(plain, feed)) << feed;
    for (int b = 0; b < idBlocks; ++b) {
        const auto* id = &tx->CwIdSamples().samples[static_cast<std::size_t>(b) * kBlockSize];
        EXPECT_EQ(blockAt(audio.samples, 5 + b), std::vector<std::int16_t>(id, id + kBlockSize)) << b;
    }
    // The identification pauses the frames and does not cover them: the first block after it
    // equals plain feed 5, the one that was due when it began.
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
    // This is the seventh and last identification block. The eighth, checked below, is the first
    // with frames and so opens on a tone's peak.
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
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the encoder opens the file.
        std::ofstream(*options.textFile, std::ios::binary) << text;
    }
    const auto audio = EncodeAndRead(dir, options);
    EXPECT_EQ(audio.samples, DriveTransmitter(text, 8, nullptr, 0));
    // Shows that the two spellings really sound different; without it the match above would prove
    // nothing about upper-casing.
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

// Just one LF or CR LF goes: "CQ\n\n" keeps its first line feed, a lone CR is no line ending and
// stays, and a file holding a single line feed sends an empty text.
TEST(EncodeText, TextFileLosesOneFinalLineEnding) {
    struct Case {
        const char* file;
        const char* sent;
    };
    for (const Case c : {Case{"CQ DE G4ABC\n", "CQ DE G4ABC"}, Case{"CQ DE G4ABC\r\n", "CQ DE G4ABC"},
                         Case{"CQ\n\n", "CQ\n"}, Case{"CQ\r", "CQ\r"}, Case{"\n", ""}}) {
        ScratchDir dir;
        EncodeOptions options;
        options.blocks = 8;
        options.textFile = dir / "text.txt";
        {
            std::ofstream(*options.textFile, std::ios::binary) << c.file;
        }
        EXPECT_EQ(EncodeAndRead(dir, options).samples, DriveTransmitter(c.sent, 8, nullptr, 0)) << c.file;
    }
}

// ReadTextFile returns at most kTextCopySize - 1 characters. In the first part the text fills that
// exactly and the CR LF lies beyond it. In the second, the line feed is the last character that
// fits, but "MORE" follows it in the file, so it is not a final line ending and stays.
TEST(EncodeText, LineEndingJustBeyondTheTransmitBufferIsDropped) {
    ScratchDir dir;
    const std::string text(kTextCopySize - 1, 'E');
    EncodeOptions options;
    options.blocks = 2;
    options.textFile = dir / "text.txt";
    {
        std::ofstream(*options.textFile, std::ios::binary) << text << "\r\n";
    }
    std::string got;
    std::string error;
    ASSERT_TRUE(ReadTextFile(*options.textFile, got, error)) << error;
    EXPECT_EQ(got, text);
    // A line break inside the text stays, even where the buffer cuts it.
    {
        std::ofstream(*options.textFile, std::ios::binary) << std::string(kTextCopySize - 2, 'E') << "\nMORE";
    }
    ASSERT_TRUE(ReadTextFile(*options.textFile, got, error)) << error;
    EXPECT_EQ(got, std::string(kTextCopySize - 2, 'E') + "\n");
}

// An unset text or cwId stands for an option that was not given, which differs from an empty
// string.
struct WarningCase {
    const char* name;
    std::optional<std::string> text;
    std::optional<std::string> cwId;
    const char* warning;  // empty: no warning at all
};

class EncodeWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(EncodeWarning, NamesWhatSendsNoTonesAndStillWrites) {
    ScratchDir dir;
    EncodeOptions options;
    options.blocks = 40;
    options.text = GetParam().text;
    options.cwIdCallsign = GetParam().cwId;
    std::string err;
    const auto audio = EncodeAndRead(dir, options, &err);
    EXPECT_EQ(audio.samples.size(), kPrimed + 40 * kBlockSize);
    if (std::string(GetParam().warning).empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(GetParam().warning), std::string::npos) << err;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(err.rfind("quellmark-modem: warning: ", 0), 0u) << err;
    }
}

// Characters are listed once, in order of first appearance: "cq de g4abc" gives c q d e g a b,
// without the second c. Unprintable bytes appear in hexadecimal, so a two-byte UTF-8 letter shows
// as two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeWarning,
    ::testing::Values(
        WarningCase{"LowerCase", "cq de g4abc", std::nullopt,
                    "the text holds characters that send no tones: 'c' 'q' 'd' 'e' 'g' 'a' 'b'; the on-air alphabet "
                    "is the space and \",\" to \"Z\" (upper case)"},
        WarningCase{"ControlAndHighBytes", std::string("OK\t!\xC3\xA9"), std::nullopt,
                    "no tones: \\x09 '!' \\xC3 \\xA9;"},
        WarningCase{"EmptyText", "", std::nullopt, "the text is empty: the frames carry only the 8 padding spaces"},
        WarningCase{"NoText", std::nullopt, std::nullopt, "the text is empty"},
        WarningCase{"LowerCaseCallsign", "HELLO", "g4abc", "--cw-id holds characters that send no tones: 'g' 'a' 'b' 'c'"},
        WarningCase{"AllOnAir", "CQ DE G4ABC, 73/.-", "G4ABC", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeCwId, IsHeardAt1378HzAsTheStationPlaysIt) {
    ScratchDir dir;
    EncodeOptions options;
    options.text = "";
    options.blocks = 6;
    options.cwIdCallsign = "T";
    const auto audio = EncodeAndRead(dir, options);
    // "DE T": the first element, a dash of "D", plays from the first feed.
    const double peak = simtest::PeakHz(audio.samples, kPrimed, 8192);
    // The tolerance is the spacing of an 8192-sample spectrum, 11025 / 8192 or about 1.35 Hz.
    EXPECT_NEAR(peak, 1378.125, 11025.0 / 8192);
}

}  // namespace
}  // namespace quellmark
