/*
 * Checks that the modem hears the same message whatever sample rate, channel layout, file format
 * or kind of stream a recording comes in. EncodeHello writes a clean recording in this process,
 * the test reshapes it with sox, WriteAudio or libsndfile, and the modem binary then decodes the
 * result. What it validated is read from its JSON output. The equal-channels test drives
 * AudioReader directly instead, because decoded text could not prove that single samples are
 * unchanged. Each test works in its own ScratchDir, so the fixed file names do not collide.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <sstream>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "io/audiofile/AudioReader.h"
#include "tools/Encode.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ModemRun;
using tooltest::RunModem;
using tooltest::ScratchDir;

// Fills the text with spaces to 80 characters, so "HELLO WORLD" (11) gets 69. The text must not be
// longer than 80: the subtraction is unsigned and would wrap to a huge count.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// A failed ASSERT here leaves only this helper. The calling test runs on and fails again at its
// own checks.
void EncodeHello(const std::string& out, std::int64_t blocks = 40) {
    EncodeOptions options;
    options.outPath = out;
    options.text = "HELLO WORLD";
    options.blocks = blocks;
    std::ostringstream err;
    ASSERT_EQ(RunEncode(options, err), 0) << err.str();
}

// Uses EXPECT because ASSERT cannot return from a function with a result, so the output is parsed
// even after a failed run.
Json DecodeJson(const ScratchDir& dir, const std::string& args, std::string* errText = nullptr) {
    const ModemRun run = RunModem(dir, "decode --json " + args);
    EXPECT_EQ(run.status, 0) << run.err;
    if (errText) *errText = run.err;
    return Json::Parse(run.out);
}

TEST(AudioInput, RecordingConvertedTo48000HzStereoValidatesTheSameLine) {
    ScratchDir dir;
    EncodeHello(dir / "hello.wav");
    ASSERT_EQ(std::system(("sox " + (dir / "hello.wav") + " -r 48000 -c 2 " + (dir / "stereo48k.wav")).c_str()), 0)
        << "sox is needed (scripts/install-deps.sh installs it)";
    ASSERT_EQ(tooltest::ReadAudio(dir / "stereo48k.wav").info.samplerate, 48000);
    const Json original = DecodeJson(dir, dir / "hello.wav");
    std::string err;
    const Json converted = DecodeJson(dir, dir / "stereo48k.wav", &err);
    EXPECT_EQ(original["validated"].text, Padded("HELLO WORLD"));
    EXPECT_EQ(converted["validated"].text, original["validated"].text);
    EXPECT_EQ(err, "quellmark-modem: " + (dir / "stereo48k.wav") +
                       ": note: converted to 16-bit mono at 11025 samples/s from 2 channels at 48000 samples/s "
                       "(channels mixed)\n");
}

// The rate is already 11025, so mixing is the only change made, and the mean of two equal samples
// is that sample.
TEST(AudioInput, EqualChannelsMixToTheExactMonoSamples) {
    ScratchDir dir;
    EncodeHello(dir / "mono.wav", 20);
    const auto mono = tooltest::ReadAudio(dir / "mono.wav").samples;
    std::vector<std::int16_t> stereo;
    // Samples are interleaved by frame: 5, -7 becomes 5, 5, -7, -7.
    for (const std::int16_t s : mono) stereo.insert(stereo.end(), {s, s});
    tooltest::WriteAudio(dir / "stereo.wav", stereo, 2, 11025);
    AudioReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(dir / "stereo.wav", error)) << error;
    // The mixed file gives no slot count in advance, so a caller has to read until ReadSlot
    // returns nothing.
    EXPECT_FALSE(reader.SlotCount().has_value());
    std::vector<std::int16_t> heard;
    std::array<std::int16_t, kBlockSize> slot{};
    // Only the samples reported as read are appended, because a short last slot would leave older
    // samples behind them. The loop stops at the end and on failure alike; the empty error checked
    // next tells the two apart.
    for (int got; (got = reader.ReadSlot(slot.data(), error)) > 0;) heard.insert(heard.end(), slot.begin(), slot.begin() + got);
    EXPECT_EQ(error, "");
    EXPECT_EQ(heard, mono);
}

TEST(AudioInput, ChannelOptionPicksOneChannel) {
    ScratchDir dir;
    EncodeHello(dir / "mono.wav");
    const auto mono = tooltest::ReadAudio(dir / "mono.wav").samples;
    std::vector<std::int16_t> stereo;
    // The left channel is silent and the right one carries the signal, so decoding nothing from
    // the left shows that the channels were not mixed.
    for (const std::int16_t s : mono) stereo.insert(stereo.end(), {std::int16_t{0}, s});
    tooltest::WriteAudio(dir / "right.wav", stereo, 2, 11025);
    std::string err;
    EXPECT_EQ(DecodeJson(dir, (dir / "right.wav") + " --channel right", &err)["validated"].text, Padded("HELLO WORLD"));
    EXPECT_NE(err.find("(right channel taken)"), std::string::npos) << err;
    EXPECT_EQ(DecodeJson(dir, (dir / "right.wav") + " --channel left")["crude"].text, "");
}

TEST(AudioInput, StandardInputIsDecodedLikeTheFile) {
    ScratchDir dir;
    EncodeHello(dir / "hello.wav");
    const ModemRun fromFile = RunModem(dir, "decode --json " + (dir / "hello.wav"));
    const ModemRun redirected = RunModem(dir, "decode --json - < " + (dir / "hello.wav"));
    EXPECT_EQ(redirected.status, 0) << redirected.err;
    EXPECT_EQ(redirected.out, fromFile.out);
    // Through a pipe, which cannot seek.
    const std::string piped = "cat " + (dir / "hello.wav") + " | " + QUELLMARK_MODEM_BINARY + " decode --json - >" +
                              (dir / "piped.txt");
    // The shell returns the status of the last command in a pipeline, which here is the modem's
    // and not that of cat.
    ASSERT_EQ(std::system(piped.c_str()), 0);
    EXPECT_EQ(tooltest::ReadWhole(dir / "piped.txt"), fromFile.out);
}

// An Ogg/Vorbis stream cut short announces no length; it is read to its end.
TEST(AudioInput, CutOggStreamIsReadToItsEnd) {
    ScratchDir dir;
    EncodeHello(dir / "hello.wav", 60);
    const auto mono = tooltest::ReadAudio(dir / "hello.wav").samples;
    {
        SF_INFO info{};
        info.samplerate = 11025;
        info.channels = 1;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open((dir / "whole.ogg").c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        sf_writef_short(f, mono.data(), static_cast<sf_count_t>(mono.size()));
        // Closing writes out what the encoder still holds, so it must come before the size is
        // taken.
        sf_close(f);
    }
    const auto size = std::filesystem::file_size(dir / "whole.ogg");
    std::filesystem::copy_file(dir / "whole.ogg", dir / "cut.ogg");
    std::filesystem::resize_file(dir / "cut.ogg", size * 3 / 4);

    // The second input puts a shell redirection in the middle of the arguments, which the shell
    // removes before the modem sees them.
    for (const std::string& input : {dir / "cut.ogg", "- < " + (dir / "whole.ogg")}) {
        // Every Ogg stream is converted (it is not 16-bit PCM), so its length is never taken on trust.
        const Json result = DecodeJson(dir, input + " --waterfall " + (dir / "w.png"));
        // 60 blocks were sent and about three quarters of them survive the cut. The bounds are
        // loose to allow for that, with two blocks to spare above the full length.
        EXPECT_GT(result["blocks"].number, 20) << input;
        EXPECT_LE(result["blocks"].number, 62) << input;
        EXPECT_NE(result["validated"].text.find("HELLO WO"), std::string::npos) << input;
        EXPECT_TRUE(std::filesystem::exists(dir / "w.png")) << input;
        // Otherwise the image from the first input would satisfy the check for the second.
        std::filesystem::remove(dir / "w.png");
    }
}

}  // namespace
}  // namespace quellmark
