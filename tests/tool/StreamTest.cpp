/*
 * Compares what RunStream reports of raw samples with what decode reports of the same recording,
 * and checks the stream's search range, its end of input and its times. Recordings are made by
 * encoding and, where noise is needed, simulating; their samples become bytes that a ByteSource
 * hands over while a FixedClock gives the time. The output is one JSON object a line, which Lines
 * parses and Events sorts out by the "event" field. The case of an input cut short runs the real
 * program with its standard input redirected instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool/MiniJson.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"
#include "tools/Stream.h"

namespace quellmark {
namespace {

using tooltest::Json;
using tooltest::ScratchDir;

// Hands the bytes over in pieces of odd and changing sizes, none of them a
// whole number of samples or of slots for long.
class ChoppedSource final : public ByteSource {
public:
    explicit ChoppedSource(std::string bytes) : bytes_(std::move(bytes)) {}
    // Gives the smallest of the caller's room, the next size in the table and what is left. Once
    // all bytes are out that is 0, which tells the reader the input has ended.
    long Read(char* buffer, std::size_t size, std::string&) override {
        // All sizes are odd, so with room enough the pieces end at bytes 1, 8, 341 and 4438, by
        // turns inside a 16-bit sample and between two. Their sum, 14681, is odd too, so the next
        // round through the table starts on the other half of a sample.
        static constexpr std::size_t kSizes[] = {1, 7, 333, 4097, 3, 2049, 8191};
        const std::size_t n = std::min({size, kSizes[piece_++ % std::size(kSizes)], bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<long>(n);
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
    std::size_t piece_ = 0;
};

// Time stands still unless a test changes the public member now, so no result depends on how fast
// the test runs. The steady time and the synchronisation state are default values.
class FixedClock final : public Clock {
public:
    UtcTime Now() const override { return now; }
    SteadyTime Steady() const override { return {}; }
    ClockSync Synchronisation() const override { return {}; }
    UtcTime now{};
};

// A 45-s recording: one text in three pings of the first 30-s span, another
// in two of the second, in noise.
std::string MakeRecording(const ScratchDir& dir) {
    const std::string first = dir / "first.wav", second = dir / "second.wav", both = dir / "both.wav";
    // The lengths put the join at 30 s, where the second period begins, so each period carries one
    // text.
    for (const auto& [text, seconds, path] :
         {std::tuple{"PA3ABC DE G4XYZ R26", 30, first}, std::tuple{"RRR RRR 73 PA3ABC", 15, second}}) {
        EncodeOptions options;
        options.outPath = path;
        options.text = text;
        options.seconds = seconds;
        std::ostringstream err;
        // EXPECT and not ASSERT: this function returns a value, and a fatal assertion can be used
        // only in a function returning void.
        EXPECT_EQ(RunEncode(options, err), 0) << err.str();
    }
    // Given several inputs, sox writes them one after the other into the last file named.
    EXPECT_EQ(std::system(("sox " + first + " " + second + " " + both).c_str()), 0);
    // A ping is given as start:length, with its level in dB as an optional third part: 11:1.5:15
    // starts at 11 s and lasts 1.5 s. Those at 2, 11 and 24 s fall before the join, those at 31
    // and 40 s after it.
    const auto noisy = tooltest::RunModem(
        dir, tooltest::Expand("simulate --in {dir}both.wav --out {dir}noisy.wav --snr 20 --seed 5 --ping 2:0.8 "
                              "--ping 11:1.5:15 --ping 24:0.5:18 --ping 31:2 --ping 40:0.7:16",
                              dir));
    EXPECT_EQ(noisy.status, 0) << noisy.err;
    return dir / "noisy.wav";
}

// Empty output gives an empty vector, so a caller must know there is a line before it uses back().
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::Parse(line));
    return lines;
}

// The pointers lead into the caller's vector, in the order of the output. That vector must outlive
// them and must not grow or change meanwhile; calling this with a temporary would leave them
// dangling.
std::vector<const Json*> Events(const std::vector<Json>& lines, const std::string& event) {
    std::vector<const Json*> found;
    for (const Json& line : lines)
        if (line["event"].text == event) found.push_back(&line);
    return found;
}

// The receiver is kept as the word for decode's command line; the test turns the same word into
// the enum for the stream.
struct RateCase {
    int rate;
    PcmFormat format;
    const char* receiver;
};

class StreamLikeDecode : public ::testing::TestWithParam<RateCase> {};

// What the stream reports of a recording piped in odd pieces is what decode
// reports of the same recording as a file: the frames of every ping, the
// pings and each period's row. Times run from --start.
TEST_P(StreamLikeDecode, SameFramesPingsAndMessages) {
    const RateCase& c = GetParam();
    ScratchDir dir;
    const std::string recording = MakeRecording(dir);
    const std::string file = dir / "at-rate.wav";
    // Resampling is done once, before the two ways part, so decode and the stream start from the
    // same samples.
    ASSERT_EQ(std::system(("sox " + recording + " -r " + std::to_string(c.rate) + " " + file).c_str()), 0);
    const auto decoded = tooltest::RunModem(
        dir, "decode " + file + " --json --pings --messages --receiver " + std::string(c.receiver));
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const Json expected = Json::Parse(decoded.out);
    ASSERT_GE(expected["messages"].items.size(), 2u) << decoded.out;

    const tooltest::Audio audio = tooltest::ReadAudio(file);
    ASSERT_EQ(audio.info.samplerate, c.rate);
    std::string bytes;
    // Low byte first: a sample of -2, 0xfffe, becomes the bytes fe ff. The masks keep the sign
    // bits that the shift brings in out of the upper byte.
    for (const std::int16_t sample : audio.samples) {
        if (c.format == PcmFormat::S16) {
            bytes += static_cast<char>(sample & 0xff);
            bytes += static_cast<char>((sample >> 8) & 0xff);
        } else {
            // Dividing by a power of two is exact for a 16-bit value in a float, so the F32 stream
            // loses nothing against the file; -32768 becomes -1.0.
            const float value = static_cast<float>(sample) / 32768.0f;
            char raw[4];
            std::memcpy(raw, &value, 4);  // the tests run little-endian, as the stream's layout is
            bytes.append(raw, 4);
        }
    }
    StreamOptions options;
    options.rate = c.rate;
    options.format = c.format;
    options.receiver = std::string(c.receiver) == "enhanced" ? ReceiverChoice::Enhanced : ReceiverChoice::Standard;
    // Starting at the epoch makes utc_ms the time since the start of the recording, to be compared
    // directly with decode's seconds.
    options.start = "1970-01-01T00:00:00Z";
    ChoppedSource source(bytes);
    FixedClock clock;
    std::ostringstream out, err;
    ASSERT_EQ(RunStream(options, source, clock, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<Json> lines = Lines(out.str());

    std::vector<std::string> expectedFrames, streamedFrames;
    for (const Json& ping : expected["pings"].items)
        for (const Json& frame : ping["frames"].items) expectedFrames.push_back(frame.text);
    for (const Json* frame : Events(lines, "frame")) streamedFrames.push_back((*frame)["frame"].text);
    // Two empty lists would also be equal; this makes sure the comparison below has frames to
    // compare. It covers their order as well as their text.
    EXPECT_GT(expectedFrames.size(), 20u);
    EXPECT_EQ(streamedFrames, expectedFrames);

    const auto pings = Events(lines, "ping");
    ASSERT_EQ(pings.size(), expected["pings"].items.size());
    for (std::size_t i = 0; i < pings.size(); ++i) {
        const Json& want = expected["pings"].items[i];
        // The start alone has a margin, 1.5 ms, as the two outputs give it in different units.
        // Length, level and text must agree exactly.
        EXPECT_NEAR((*pings[i])["utc_ms"].number / 1000, want["start"].number, 0.0015) << i;
        EXPECT_EQ((*pings[i])["duration"].number, want["duration"].number) << i;
        EXPECT_EQ((*pings[i])["peak_db"].number, want["peak_db"].number) << i;
        EXPECT_EQ((*pings[i])["text"].text, want["text"].text) << i;
    }

    const auto rows = Events(lines, "message");
    ASSERT_EQ(rows.size(), expected["messages"].items.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& want = expected["messages"].items[i];
        // A period's start is compared without a margin: 30 s in decode's row must be 30000 ms
        // here.
        EXPECT_EQ((*rows[i])["utc_ms"].number, want["start"].number * 1000) << i;
        EXPECT_EQ((*rows[i])["text"].text, want["text"].text) << i;
        EXPECT_EQ((*rows[i])["frames"].number, want["frames"].number) << i;
        EXPECT_EQ((*rows[i])["pings"].number, want["pings"].number) << i;
        EXPECT_EQ((*rows[i])["peak_db"].number, want["peak_db"].number) << i;
    }
    EXPECT_EQ(lines.back()["event"].text, "message") << "the last period's row goes out at the end of the input";
}

INSTANTIATE_TEST_SUITE_P(Rates, StreamLikeDecode,
                         ::testing::Values(RateCase{12000, PcmFormat::S16, "standard"},
                                           RateCase{48000, PcmFormat::S16, "standard"},
                                           RateCase{48000, PcmFormat::F32, "enhanced"},
                                           RateCase{12000, PcmFormat::S16, "enhanced"}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, so the parts are joined without a separator, as in
                             // 48000F32enhanced.
                             return std::to_string(info.param.rate) +
                                    (info.param.format == PcmFormat::S16 ? "S16" : "F32") + info.param.receiver;
                         });

// The stream searches the tolerance it is given: a station 300 Hz off is
// heard at 400 Hz and not at 100, and its pings and row say where.
TEST(Stream, SearchesTheToleranceGivenAndSaysWhereItHeard) {
    ScratchDir dir;
    EncodeOptions encode;
    encode.outPath = dir / "sent.wav";
    encode.text = "G4XYZ PA3ABC 26 26";
    encode.seconds = 10;
    std::ostringstream encodeErr;
    ASSERT_EQ(RunEncode(encode, encodeErr), 0) << encodeErr.str();
    const auto noisy = tooltest::RunModem(
        dir, tooltest::Expand("simulate --in {dir}sent.wav --out {dir}off.wav --snr 6 --seed 2 --freq-offset 300", dir));
    ASSERT_EQ(noisy.status, 0) << noisy.err;
    const tooltest::Audio audio = tooltest::ReadAudio(dir / "off.wav");
    std::string bytes;
    for (const std::int16_t sample : audio.samples) {
        bytes += static_cast<char>(sample & 0xff);
        bytes += static_cast<char>((sample >> 8) & 0xff);
    }
    // Both runs get the same bytes, so the tolerance alone decides whether the station is found:
    // 300 Hz lies within 400 and outside 100.
    for (const int tolerance : {400, 100}) {
        SCOPED_TRACE(tolerance);
        StreamOptions options;
        options.rate = 11025;
        options.receiver = ReceiverChoice::Enhanced;
        options.toleranceHz = tolerance;
        options.start = "1970-01-01T00:00:00Z";
        ChoppedSource source(bytes);
        FixedClock clock;
        std::ostringstream out, err;
        ASSERT_EQ(RunStream(options, source, clock, out, err), 0) << err.str();
        const std::vector<Json> lines = Lines(out.str());
        const auto frames = Events(lines, "frame");
        if (tolerance == 100) {
            EXPECT_TRUE(frames.empty()) << out.str();
            continue;
        }
        EXPECT_GT(frames.size(), 20u) << out.str();
        const auto pings = Events(lines, "ping");
        ASSERT_FALSE(pings.empty()) << out.str();
        EXPECT_NEAR((*pings.back())["df"].number, 300, 2) << out.str();
        const auto rows = Events(lines, "message");
        ASSERT_FALSE(rows.empty()) << out.str();
        // The text is 18 characters and a frame carries 8, so it takes three frames, and the row
        // shows all 24 places with six spaces at the end.
        EXPECT_EQ((*rows.back())["text"].text, "G4XYZ PA3ABC 26 26      ") << out.str();
        EXPECT_NEAR((*rows.back())["df"].number, 300, 2) << out.str();
    }
}

// The real program, its input cut in the middle of a block and of a sample:
// status 0, nothing on standard error, the row of what came.
TEST(Stream, EndInTheMiddleOfABlockExitsZero) {
    ScratchDir dir;
    EncodeOptions options;
    options.outPath = dir / "cq.wav";
    options.text = "CQ DE G4XYZ";
    options.seconds = 6;
    std::ostringstream encodeErr;
    ASSERT_EQ(RunEncode(options, encodeErr), 0);
    const tooltest::Audio audio = tooltest::ReadAudio(dir / "cq.wav");
    std::string bytes(reinterpret_cast<const char*>(audio.samples.data()), audio.samples.size() * 2);
    // This takes off 1555 bytes, an odd number, so the last sample keeps just its first byte.
    bytes.resize(bytes.size() - 2 * 777 - 1);  // 777 samples short of the end, and half a sample
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program reads it.
    std::ofstream(dir / "cut.raw", std::ios::binary) << bytes;
    const auto run = tooltest::RunModem(dir, "stream --rate 11025 --start 2027-01-03T06:30:00Z < " + (dir / "cut.raw"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<Json> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event"].text, "message");
    EXPECT_EQ(lines.back()["utc"].text, "2027-01-03 06:30:00.000");
    // These eight characters are the payload of the text's first frame; the check does not need
    // the rest to have come through.
    EXPECT_NE(lines.back()["text"].text.find("CQ DE G4"), std::string::npos) << run.out;

    // With no input at all there is not even an empty row.
    const auto empty = tooltest::RunModem(dir, "stream < /dev/null");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "");
}

// Live, a block's time is counted in samples from the arrival of the first
// ones; a stall of the input moves it forward to the clock, and it never
// runs back.
TEST(Stream, LiveTimesFollowTheClockAcrossAStall) {
    class StallingSource final : public ByteSource {
    public:
        StallingSource(FixedClock& clock, std::string bytes) : clock_(clock), bytes_(std::move(bytes)) {}
        long Read(char* buffer, std::size_t size, std::string&) override {
            // Tested before the clock is touched, so a read after the end does not move the time.
            if (at_ == bytes_.size()) return 0;
            // Half the stream arrives at once, then the rest 60 s later.
            const std::size_t half = bytes_.size() / 2;
            if (at_ == half) clock_.now += std::chrono::seconds(60);
            // A read is cut off at the half so that at_ lands on it exactly; a read running past
            // it would skip the jump of the clock. Of 10 bytes, a read with room for 8 gets 5, and
            // the next one moves the clock and gets the other 5. The clock moves before the bytes
            // are returned, as if the read had waited.
            const std::size_t n = std::min(size, (at_ < half ? half : bytes_.size()) - at_);
            std::memcpy(buffer, bytes_.data() + at_, n);
            at_ += n;
            return static_cast<long>(n);
        }

    private:
        FixedClock& clock_;
        std::string bytes_;
        std::size_t at_ = 0;
    };
    ScratchDir dir;
    EncodeOptions encode;
    encode.outPath = dir / "cq.wav";
    encode.text = "CQ DE G4XYZ";
    encode.seconds = 8;
    std::ostringstream encodeErr;
    ASSERT_EQ(RunEncode(encode, encodeErr), 0);
    const tooltest::Audio audio = tooltest::ReadAudio(dir / "cq.wav");
    FixedClock clock;
    clock.now = *ParseUtcTime("2027-01-03T06:30:10Z");
    StallingSource source(clock, std::string(reinterpret_cast<const char*>(audio.samples.data()),
                                             audio.samples.size() * 2));
    // No start is set here, which makes the stream take its times from the clock.
    StreamOptions options;
    options.rate = 11025;
    std::ostringstream out, err;
    ASSERT_EQ(RunStream(options, source, clock, out, err), 0) << err.str();
    const std::vector<Json> lines = Lines(out.str());
    const auto frames = Events(lines, "frame");
    ASSERT_GE(frames.size(), 4u) << out.str();
    const double arrival = 1798957810000.0;  // 2027-01-03 06:30:10 UTC in ms
    // The first half holds about 4 s of sound, so the first frame must lie within 4 s of the
    // arrival, with a second allowed on the early side.
    EXPECT_GE((*frames.front())["utc_ms"].number, arrival - 1000);
    EXPECT_LE((*frames.front())["utc_ms"].number, arrival + 4000);
    EXPECT_GE((*frames.back())["utc_ms"].number, arrival + 60000 - 1000) << "moved to the clock after the stall";
    // Equal times are allowed, for frames reported with the same time.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE((*frames[i])["utc_ms"].number, (*frames[i - 1])["utc_ms"].number);
    // The rows name the periods the clock put the blocks in.
    const auto rows = Events(lines, "message");
    // The halves arrive at 06:30:10 and 06:31:10, so each gets the row of its own period, and the
    // time skipped by the stall gets none.
    ASSERT_EQ(rows.size(), 2u) << out.str();
    EXPECT_EQ((*rows[0])["utc"].text, "2027-01-03 06:30:00.000");
    EXPECT_EQ((*rows[1])["utc"].text, "2027-01-03 06:31:00.000");
}

TEST(Stream, StartTimesParseOrAreRefused) {
    EXPECT_EQ(ParseUtcTime("2027-01-03T06:30:00Z"), ParseUtcTime("2027-01-03 06:30:00"));
    // The digits after the point are a decimal fraction: .25 is 250 ms, not 25.
    EXPECT_EQ(*ParseUtcTime("2027-01-03T06:30:00.25Z") - *ParseUtcTime("2027-01-03T06:30:00Z"),
              std::chrono::milliseconds(250));
    EXPECT_EQ(ParseUtcTime("1970-01-01T00:00:01Z")->time_since_epoch(), std::chrono::seconds(1));
    // Refused are an empty text, a word, a date without a time, month 13, an offset in place of Z,
    // a point with no digits after it, and a separator other than T or a space.
    for (const char* bad : {"", "yesterday", "2027-01-03", "2027-13-03T00:00:00", "2027-01-03T06:30:00+01",
                            "2027-01-03T06:30:00.Z", "2027-01-03X06:30:00"})
        EXPECT_FALSE(ParseUtcTime(bad)) << bad;
}

}  // namespace
}  // namespace quellmark
