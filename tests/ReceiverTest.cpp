#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameCheck.h"
#include "rx/Receiver.h"
#include "tests/RecordingViews.h"

namespace quellmark {
namespace {

constexpr Colour kWhite = 0xFFFFFF;

struct ReceiverFixture : ::testing::Test {
    std::unique_ptr<Receiver> rx = std::make_unique<Receiver>();
    RecordingViews views;
    std::array<std::int16_t, kBlockSize> slot{};
};

TEST_F(ReceiverFixture, TickGating) {
    CaptureRing ring;
    EXPECT_FALSE(HasWork(ring, true)) << "no unread slot";
    ring.writeCounter = 1;
    EXPECT_FALSE(HasWork(ring, false)) << "capture has not reported a buffer";
    EXPECT_TRUE(HasWork(ring, true));
    ring.writeCounter = 0;
    ring.readCounter = 0xFFFFFFFFu;  // unsigned difference across the wrap
    EXPECT_TRUE(HasWork(ring, true));
    ring.readCounter = 0;
    ring.writeCounter = 9;  // nine ahead: slot 0 was overwritten by block 8
    ring.slots[0].fill(0);
    rx->ProcessBlock(ring, views);
    EXPECT_EQ(ring.readCounter, 1u);
    EXPECT_EQ(views.scrolls[0], 1);
}

TEST_F(ReceiverFixture, SilenceDrawsAWhiteLineWithMarkers) {
    rx->ProcessSlot(slot.data(), views);
    for (int x = 0; x < 511; ++x) {
        const Colour expected = (x == 127 || x == 255 || x == 383) ? kRed : kWhite;
        ASSERT_EQ(views.WaterfallPixel(x, 19), expected) << x;
    }
    EXPECT_FALSE(views.carrier);
    EXPECT_FALSE(views.synch);
    EXPECT_EQ(views.scrolls[1], 0) << "no symbols without carrier";
    EXPECT_TRUE(views.memo1.empty());
}

TEST_F(ReceiverFixture, OverloadLine) {
    struct Case { int index; std::int16_t value; bool red, nextRed; };
    const Case cases[] = {
        {100, 32500, false, false}, {100, -32500, false, false},
        {100, 32501, true, true},   {100, -32501, true, true},
        {101, 32767, false, false},  // odd samples are dropped by the decimation
    };
    for (const Case& c : cases) {
        rx = std::make_unique<Receiver>();
        slot.fill(0);
        slot[c.index] = c.value;
        rx->ProcessSlot(slot.data(), views);
        EXPECT_EQ(views.WaterfallPixel(0, 19) == kRed && views.WaterfallPixel(200, 19) == kRed, c.red) << c.value;
        slot.fill(0);
        rx->ProcessSlot(slot.data(), views);
        EXPECT_EQ(views.WaterfallPixel(200, 19) == kRed, c.nextRed) << "older half " << c.value;
        EXPECT_EQ(views.WaterfallPixel(200, 18) == kRed, c.red) << "scrolled up";
    }
}

TEST_F(ReceiverFixture, DashToneDarkensColumn128) {
    for (int block = 0; block < 2; ++block) {
        for (int n = 0; n < kBlockSize; ++n)
            slot[n] = static_cast<std::int16_t>(8000 * std::cos(2 * M_PI * 689.0625 * (block * kBlockSize + n) / 11025));
        rx->ProcessSlot(slot.data(), views);
    }
    EXPECT_EQ(views.WaterfallPixel(128, 19), 0x000000u);
    EXPECT_EQ(views.WaterfallPixel(127, 19), kRed);
    EXPECT_EQ(views.WaterfallPixel(300, 19), kWhite);
    EXPECT_FALSE(views.carrier) << "one tone alone is no carrier";
}

TEST(ToneChannels, CarrierTest) {
    ToneChannels ch;
    std::array<float, 511> columns{};
    EXPECT_FALSE(ch.CarrierPresent(columns)) << "0 > 0 fails";
    for (int i = 0; i < 40; ++i) columns[109 + i] = columns[237 + i] = columns[365 + i] = 1.0f;
    ch.backgroundFactor = BackgroundFactorFor(0);
    EXPECT_TRUE(ch.CarrierPresent(columns));
    for (int i = 0; i < 40; ++i) columns[170 + i] = columns[301 + i] = 1.0f;  // background sum 80
    ch.backgroundFactor = 0.5f;                                               // scaled 40: equal to each tone sum
    EXPECT_FALSE(ch.CarrierPresent(columns)) << "a tone equal to the background is no carrier";
    ch.backgroundFactor = 0.49f;
    EXPECT_TRUE(ch.CarrierPresent(columns));
}

TEST(ToneChannels, SliderMappings) {
    EXPECT_FLOAT_EQ(BackgroundFactorFor(7), 0.7f);
    EXPECT_EQ(BackgroundFactorFor(0), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundFactorFor(15), 1.5f);
    const std::pair<int, float> sens[] = {{1, 0.5f}, {2, 1.0f}, {3, 10.0f}, {4, 20.0f}, {5, 40.0f}, {0, 7.0f}, {6, 7.0f}};
    for (const auto& [pos, value] : sens) EXPECT_EQ(WaterfallSensitivityFor(pos, 7.0f), value) << pos;
    EXPECT_EQ(SymbolPhaseForPeak(500), 12);
    EXPECT_EQ(SymbolPhaseForPeak(504), 16);
    EXPECT_EQ(SymbolPhaseForPeak(505), 1);
    EXPECT_EQ(SymbolPhaseForPeak(1029), 13);
}

// Symbols written straight into SymbolSamples: each a pure tone on bin 2
// (dash), 4 (separator) or 6 (dot) of the 16-point spectrum, or silence.
struct DecoderFixture : ::testing::Test {
    ReceiverTables tables;
    SymbolDecoder decoder;
    FrameValidator validator;
    RecordingViews views;
    std::array<float, kSymbolSampleCount> samples{};

    DecoderFixture() { tables.Fill(); }

    void Decode(const std::string& symbols) {  // '-' dash, '.' dot, '|' separator, ' ' none
        samples.fill(0.0f);
        for (std::size_t m = 0; m < symbols.size(); ++m) {
            const int bin = symbols[m] == '-' ? 2 : symbols[m] == '|' ? 4 : symbols[m] == '.' ? 6 : 0;
            for (int e = 0; e < 16 && bin; ++e)
                samples[1 + 16 * m + e] = static_cast<float>(1000 * std::cos(2 * M_PI * bin * e / 16));
        }
        decoder.DecodeSymbols(samples, 1, tables, validator);
        ShowSymbolSteps(decoder, views);
    }
};

TEST_F(DecoderFixture, StateMachineCases) {
    struct Case { const char* symbols; const char* text; };
    const Case cases[] = {
        {"|.-|-...|", " AB"},
        {".-|-...|", " B"},            // the first character after acquisition is lost
        {"|.-||-...|", " A B"},
        {"|.-|||", " A  "},
        {"|.|-|....|.....|", " ETH5"},
        {"|.-|.......|", " AA"},       // seven elements: the previous character again
        {"| -...|", "  "},             // a tie on the first element: one space
        {"|.- -|", " -"},              // a later tie counts as a dot: .-.- is the table's '-'
    };
    for (const Case& c : cases) {
        decoder = SymbolDecoder{};
        views.memo1.clear();
        Decode(c.symbols);
        EXPECT_EQ(views.memo1, c.text) << c.symbols;
    }
}

TEST_F(DecoderFixture, CharactersStraddleBlocks) {
    std::string first(64, ' ');
    first.replace(58, 6, "|.-|--");  // A, then the start of M ('--')
    Decode(first);
    Decode("|");
    EXPECT_EQ(views.memo1, " AM");
    EXPECT_EQ(views.scrolls[1], 128);
}

TEST_F(DecoderFixture, SymbolStripColours) {
    Decode("-");
    // The dash went in first and has scrolled up 63 rows behind the silent
    // symbols; bin 2 (pixels 4 and 5) is black, the silent bins white.
    const int row = 280 - 63;
    EXPECT_EQ(views.symbols[row * 16 + 4], 0x000000u);
    EXPECT_EQ(views.symbols[row * 16 + 5], 0x000000u);
    EXPECT_EQ(views.symbols[row * 16 + 14], 0xFFFFFFu);
    EXPECT_EQ(views.symbols[280 * 16 + 4], 0xFFFFFFu);
}

struct ValidatorFixture : ::testing::Test {
    FrameValidator validator;
    RecordingViews views;
    void Push(const std::string& s) {
        for (char c : s) ShowFrameEvent(validator.PushFrameCharacter(static_cast<std::uint8_t>(c)), views);
    }
    static std::string Frame(char index, const std::string& payload) {
        std::string f = std::string(1, index) + payload;
        f += static_cast<char>(FrameCheck(reinterpret_cast<const std::uint8_t*>(f.data())));
        return f;
    }
};

TEST_F(ValidatorFixture, SlotsAndDuplicates) {
    Push(Frame('3', "HELLO   "));
    EXPECT_EQ(views.memo2, std::string(24, ' ') + "HELLO   " + std::string(48, ' '));
    Push(Frame('3', "HELLO   "));
    EXPECT_EQ(views.memo5, "HELLO   \r\n");
    Push(Frame('3', "OTHER   "));
    EXPECT_EQ(views.memo5, "HELLO   \r\nOTHER   \r\n") << "content is not compared";
    EXPECT_EQ(views.memo2.substr(24, 8), "HELLO   ");
}

TEST_F(ValidatorFixture, RejectedWindows) {
    std::string bad = Frame('1', "ABCDEFGH");
    bad[9] = bad[9] == 'Z' ? 'Y' : static_cast<char>(bad[9] + 1);
    Push(bad);
    std::string letter = Frame('A', "ABCDEFGH");
    Push(letter);
    Push(Frame(' ', "ABCDEFGH"));
    EXPECT_TRUE(views.memo2.empty());
    EXPECT_TRUE(views.memo5.empty());
}

TEST_F(ValidatorFixture, AllSlotsInAnyOrderAndClears) {
    // A space after each frame keeps windows that straddle two frames from
    // matching by chance.
    for (int s = 9; s >= 0; --s) Push(Frame(static_cast<char>('0' + s), std::string(8, static_cast<char>('A' + s))) + " ");
    std::string expected;
    for (int s = 0; s < 10; ++s) expected += std::string(8, static_cast<char>('A' + s));
    EXPECT_EQ(views.memo2, expected);

    // Clearing the view and the flags keeps the line's text for the next frame.
    views.memo2.clear();
    validator.ClearSlotFlags();
    Push(Frame('0', "NEWTEXT "));
    EXPECT_EQ(views.memo2, "NEWTEXT " + expected.substr(8));

    // A reset empties the line: the next frame shows among spaces.
    validator.ResetMessageSlots();
    Push(Frame('5', "FIVE    "));
    EXPECT_EQ(views.memo2, std::string(40, ' ') + "FIVE    " + std::string(32, ' '));
}

TEST_F(ValidatorFixture, NothingBeforeTenCharacters) {
    Push(Frame('0', "ABCDEFGH").substr(1));  // nine characters: position 0 is still a zero byte
    EXPECT_TRUE(views.memo2.empty());
}

}  // namespace
}  // namespace quellmark
