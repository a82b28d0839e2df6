/*
 * Follows the transmit path from text to audio: text is cut into ten-character frames, each
 * character becomes 32-sample tone elements in a ring, and playback blocks are drawn from that
 * ring. The stream of frames repeats, and its position carries over between top-ups. A separate
 * buffer holds the CW identification, which takes the place of the frame audio block by block
 * until it ends. Some tests drive the synthesis functions on their own parts, others go through a
 * whole Transmitter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

std::string StreamText(const FrameStream& s) {
    return std::string(reinterpret_cast<const char*>(s.characters.data()), s.length);
}

TEST(BuildFrames, WorkedExamples) {
    FrameStream s;
    BuildFrames(s, "HELLO WORLD        ");
    // Each frame is an index, eight characters of text and a check character. The 19 characters
    // given fill two frames, and the last three spaces are not sent.
    EXPECT_EQ(StreamText(s), "0HELLO WO,1RLD     6");
    EXPECT_EQ(s.length, 20);

    BuildFrames(s, std::string(8, ' '));
    EXPECT_EQ(StreamText(s), "0        8");
}

TEST(BuildFrames, FrameCountsAndIndices) {
    FrameStream s;
    const std::string eighty(80, 'A');
    // Eight spaces after a text that fills its frames exactly add no eleventh, blank frame.
    EXPECT_EQ(BuildFrames(s, eighty + std::string(8, ' ')).framesBuilt, 10);
    EXPECT_EQ(s.length, 100);

    const auto r81 = BuildFrames(s, eighty + "B" + std::string(8, ' '));
    EXPECT_EQ(r81.framesBuilt, 11);
    // The index goes on past '9' in character order, so the eleventh frame starts with ':'.
    EXPECT_EQ(StreamText(s).substr(100, 9), ":B       ");

    // A restart with the text unchanged carries eight more spaces: one more frame.
    EXPECT_EQ(BuildFrames(s, "HELLO WORLD" + std::string(16, ' ')).framesBuilt, 3);
}

TEST(BuildFrames, LongTextsKeepTheFirst102Frames) {
    FrameStream s;
    const auto r = BuildFrames(s, std::string(1015, 'E') + std::string(8, ' '));
    EXPECT_EQ(r.framesBuilt, kMaxFrames);
    // 1023 characters would make 127 frames. 102 are kept, which is 1020 characters of stream, and
    // 25 are dropped.
    EXPECT_EQ(r.framesDropped, 127 - kMaxFrames);
    EXPECT_EQ(s.characters[1020], 0) << "stream stays zero-terminated";
    EXPECT_EQ(s.length, 1020);

    // 816 is 102 * 8, the longest text that fits without a loss.
    const auto exact = BuildFrames(s, std::string(816, 'E') + std::string(8, ' '));
    EXPECT_EQ(exact.framesBuilt, kMaxFrames);
    EXPECT_EQ(exact.framesDropped, 0);
}

TEST(ToneTables, PeaksAndZeroCrossings) {
    ToneTables t;
    BuildToneTables(t);
    // The three tones have periods of 16, 8 and 16/3 samples, so each completes whole cycles in a
    // 32-sample element and the next element can follow at a peak.
    for (const auto* table : {&t.dash, &t.separator, &t.dot}) {
        EXPECT_EQ((*table)[0], 31999) << "positive peak one short of 32000";
        EXPECT_EQ(*std::max_element(table->begin(), table->begin() + 32), 31999);
        EXPECT_EQ(*std::min_element(table->begin(), table->begin() + 32), -31999);
    }
    EXPECT_EQ(t.dash[4], 0);
    EXPECT_EQ(t.dash[8], -31999);
    EXPECT_EQ(t.dash[12], 0);
    EXPECT_EQ(t.dash[16], 31999);
    EXPECT_EQ(t.separator[2], 0);
    EXPECT_EQ(t.separator[4], -31999);
    EXPECT_EQ(t.separator[6], 0);
    EXPECT_EQ(t.separator[8], 31999);
    EXPECT_EQ(t.dot[16], 31999) << "three whole cycles in 16 samples";
}

// The synthesis parts the transmitter holds, on their own, so that the
// synthesis functions can be driven directly.
struct SynthParts {
    ToneTables toneTables;
    TxSampleRing ring;
    FrameStream frameStream;
    SynthParts() { BuildToneTables(toneTables); }
};

struct Synth {
    std::unique_ptr<SynthParts> tx = std::make_unique<SynthParts>();
    // Returns the number of samples written. The subtraction is unsigned, so it stays right even
    // if the counter wraps.
    std::uint32_t Send(char c) {
        const std::uint32_t before = tx->ring.writeCounter;
        SendCharacter(tx->toneTables, tx->ring, static_cast<std::uint8_t>(c));
        return tx->ring.writeCounter - before;
    }
};

TEST(SendCharacter, SamplesPerCharacter) {
    Synth s;
    // Each element takes 32 samples and one separator follows the character: '0' has five
    // elements, so (5 + 1) * 32 = 192. A space takes 32 in all, and characters outside the table
    // write nothing.
    const std::pair<char, std::uint32_t> cases[] = {
        {'E', 64}, {'T', 64}, {'0', 192}, {',', 224}, {' ', 32}, {'!', 0}, {'a', 0}, {'\0', 0}, {'[', 0},
    };
    for (const auto& [c, samples] : cases) EXPECT_EQ(s.Send(c), samples) << int(c);
}

TEST(SendCharacter, ElementsUseTheirTables) {
    Synth s;
    s.Send('A');  // dot, dash, separator
    const auto& r = s.tx->ring.samples;
    const auto& t = s.tx->toneTables;
    EXPECT_TRUE(std::equal(t.dot.begin(), t.dot.begin() + 32, r.begin()));
    EXPECT_TRUE(std::equal(t.dash.begin(), t.dash.begin() + 32, r.begin() + 32));
    EXPECT_TRUE(std::equal(t.separator.begin(), t.separator.begin() + 32, r.begin() + 64));
}

TEST(TopUpRing, WrapsWithoutGapsAndReadsTheTerminatorOnce) {
    Synth s;
    BuildFrames(s.tx->frameStream, "EEEEEEEE");  // "0", eight E, check
    // With 40 places left, the second element has 8 samples at the end of the ring and the other
    // 24 at its start.
    s.tx->ring.writeCounter = kTxRingSize - 40;   // writing past the end continues at index 0
    s.tx->ring.readCounter = kTxRingSize - 40;
    TopUpRing(s.tx->toneTables, s.tx->ring, s.tx->frameStream);
    const std::uint32_t unread = s.tx->ring.Unread();
    EXPECT_GE(unread, 2048u);
    // 2271 is 2047 + 224: one more character, at most 224 samples long, may begin while fewer than
    // 2048 are unread.
    EXPECT_LE(unread, 2271u);
    // Every 32-sample element starts at its tone's positive peak: no gap anywhere.
    for (std::uint32_t e = 0; e < unread / 32; ++e)
        ASSERT_EQ(s.tx->ring.samples[(s.tx->ring.readCounter + 32 * e) & kTxRingMask], 31999) << e;
}

TEST(TopUpRing, StreamPositionCarriesOverAndCycles) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildFrames(std::string(8, ' '));  // "0", 8 spaces, "8": 192 + 256 + 192 = 640 samples per cycle
    std::int16_t block[kBlockSize];
    std::uint32_t total = 0;
    for (int i = 0; i < 10; ++i) {
        tx->FillPlaybackBlock(block);
        total += kBlockSize;
        EXPECT_LE(tx->Ring().Unread(), 2271u);
        EXPECT_LE(tx->Frames().position, tx->Frames().length);
    }
    // The counters run on as totals and are reduced to an index only on access, so the read
    // counter equals all samples played.
    EXPECT_EQ(tx->Ring().readCounter, total);
    EXPECT_EQ(tx->Ring().writeCounter % 32, 0u);
}

TEST(CwId, EmptyCallsignSampleCounts) {
    auto tx = std::make_unique<Transmitter>();
    // An empty callsign still produces a signal, because part of the identification is fixed.
    tx->BuildCwId("");
    EXPECT_EQ(tx->CwIdSamples().sampleCount, 11752);
    EXPECT_EQ(tx->CwIdSamples().blockCount, 6);
}

TEST(CwId, ToneElementsHaveSilentEdges) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildCwId("");
    const auto& w = tx->CwIdSamples().samples;
    // D starts with a dash: 100 zeros, then tone from sample 101 (index 100) without ramp.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(w[i], 0) << i;
    // For 1000 Hz the angle advances a quarter circle per sample: sample j=101 sits at
    // 101 * pi/4 -> sin(5/4 pi) = -0.7071.
    EXPECT_NEAR(w[100], -21213, 2);
    EXPECT_NE(w[1499], 0);
    // The dash takes 1600 samples: 100 silent, 1400 of tone and 100 silent. A gap of 536 follows,
    // and the dot after it has its own 100 silent samples, so its tone starts at 2236.
    for (int i = 1500; i < 1600 + 536; ++i) ASSERT_EQ(w[i], 0) << i;
    EXPECT_NE(w[2136 + 100], 0) << "the first dot of D";
    const int nonZero = static_cast<int>(std::count_if(w.begin(), w.begin() + 11752, [](std::int16_t v) { return v != 0; }));
    // Tone samples: 1400 (dash) + 4 x 336 (dots); about every fourth one falls
    // on a zero crossing of the 1000 Hz sine and truncates to 0.
    EXPECT_LE(nonZero, 1400 + 4 * 336);
    EXPECT_GT(nonZero, (1400 + 4 * 336) / 2);
    EXPECT_LE(*std::max_element(w.begin(), w.end()), 30000);
}

TEST(CwId, OverlongCallsignsStayInsideTheBuffer) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildCwId("00000000000000");  // the longest characters, 14 of them
    EXPECT_LT(tx->CwIdSamples().sampleCount, 61 * kBlockSize);
    // Playback sends blocks 0 to blockCount inclusive, so the buffer must hold one block more than
    // the count.
    EXPECT_LE((tx->CwIdSamples().blockCount + 1) * kBlockSize, kCwIdCapacity);
}

TEST(CwId, FeedPlaysBlocksThenResumesTheFrameStream) {
    auto tx = std::make_unique<Transmitter>();
    // The reference never starts an identification, so its second block is what the other
    // transmitter must play once its own has ended. That holds only if the identification takes
    // nothing from the frame stream.
    auto reference = std::make_unique<Transmitter>();
    for (auto* t : {tx.get(), reference.get()}) {
        t->BuildFrames("HELLO WORLD        ");
        t->BuildCwId("");
    }
    std::int16_t a[kBlockSize], b[kBlockSize];
    tx->FillPlaybackBlock(a);
    reference->FillPlaybackBlock(b);
    tx->StartCwId();
    int ended = -1;
    for (int i = 0; i < 7; ++i) {
        // The call returns true for the block that finishes the identification.
        if (tx->FillPlaybackBlock(a)) ended = i;
        EXPECT_TRUE(std::equal(a, a + kBlockSize, &tx->CwIdSamples().samples[kBlockSize * i]));
    }
    EXPECT_EQ(ended, 6) << "blocks 0..CwIdLastBlock, seven in all for an empty callsign";
    EXPECT_FALSE(tx->CwIdProgress().active);
    tx->FillPlaybackBlock(a);
    reference->FillPlaybackBlock(b);
    EXPECT_TRUE(std::equal(a, a + kBlockSize, b)) << "frames continue where they stopped";
}

}  // namespace
}  // namespace quellmark
