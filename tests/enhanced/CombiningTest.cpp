#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"
#include "tx/FrameStream.h"

namespace quellmark {
namespace {

using enhancedtest::Receive;
using enhancedtest::Transmission;

constexpr int kLead = 4096 + 77;

// Samples each character of the frame stream takes on air.
int CharacterSamples(std::uint8_t c) {
    if (c == ' ') return 32;
    const auto code = LookupByCharacter(c);
    return code ? 32 * (code->count + 1) : 0;
}

struct Cycle {
    int length = 0;       // samples per repetition of the message
    int frameOne = 0;     // where frame "1" starts in it
};

Cycle CycleOf(const std::string& text) {
    FrameStream stream;
    BuildFrames(stream, text + std::string(kFramePadding, ' '));
    Cycle cycle;
    for (int i = 0; i < stream.length; ++i) {
        if (i == kFrameLength) cycle.frameOne = cycle.length;
        cycle.length += CharacterSamples(stream.characters[i]);
    }
    return cycle;
}

// The transmission with everything outside the given stretches silenced.
std::vector<std::int16_t> Pings(const std::vector<std::int16_t>& audio, std::vector<std::pair<int, int>> pings) {
    std::vector<std::int16_t> out(audio.size(), 0);
    for (auto [from, to] : pings)
        for (int i = from; i < to; ++i) out[i] = audio[i];
    return out;
}

std::string Slot(const RecordingViews& views, int slot) {
    return views.memo2.size() >= 80 ? views.memo2.substr(8 * slot, 8) : std::string();
}

TEST(EnhancedCombining, TwoPingsCombineIntoAFrameNeitherDelivers) {
    const std::string text = "CQ DE DL1ABC";  // frames "0CQ DE DL" and "11ABC    "
    const Cycle c = CycleOf(text);
    const int frameOneLength = c.length - c.frameOne;
    const auto audio = Transmission(text, 60, kLead);
    // Ping A carries repetition 2 from the middle of frame 0 to 60 % into
    // frame 1; ping B repetition 4 from 20 % into frame 1 to its end.
    const std::pair<int, int> a{kLead + 2 * c.length + c.frameOne / 2,
                                kLead + 2 * c.length + c.frameOne + frameOneLength * 6 / 10};
    const std::pair<int, int> b{kLead + 4 * c.length + c.frameOne + frameOneLength * 2 / 10, kLead + 5 * c.length};
    ASSERT_LT(b.second, static_cast<int>(audio.size()));

    struct Case { const char* name; std::vector<std::pair<int, int>> pings; bool delivers; };
    const Case cases[] = {
        {"ping A alone", {a}, false},
        {"ping B alone", {b}, false},
        {"both pings", {a, b}, true},
    };
    for (const Case& k : cases) {
        auto rx = std::make_unique<EnhancedReceiver>();
        RecordingViews views;
        Receive(Pings(audio, k.pings), *rx, views);
        EXPECT_EQ(Slot(views, 1) == "1ABC    ", k.delivers) << k.name << ": line \"" << views.memo2 << '"';
        EXPECT_EQ(views.memo5, "") << k.name << ": no frame was read whole on its own";
    }
}

TEST(EnhancedCombining, FrameWithWrongCheckIsNeverPlaced) {
    // "0HELLO   " with a check character one off, sent over and over.
    std::array<std::uint8_t, kFrameLength> frame{'0', 'H', 'E', 'L', 'L', 'O', ' ', ' ', ' ', 0};
    frame[9] = static_cast<std::uint8_t>(FrameCheck(frame.data()) == 'Z' ? ',' : FrameCheck(frame.data()) + 1);
    std::string stream(frame.begin(), frame.end());
    std::vector<std::int16_t> audio(kLead, 0);
    ToneTables tones;
    BuildToneTables(tones);
    auto ring = std::make_unique<TxSampleRing>();
    for (int repeat = 0; repeat < 40; ++repeat)
        for (std::uint8_t ch : stream) SendCharacter(tones, *ring, ch);
    audio.insert(audio.end(), ring->samples.begin(), ring->samples.begin() + ring->writeCounter);

    auto rx = std::make_unique<EnhancedReceiver>();
    RecordingViews views;
    Receive(audio, *rx, views);
    EXPECT_NE(views.memo1.find("0HELLO   "), std::string::npos) << "the frame is read, character by character";
    EXPECT_EQ(views.memo2, "");
    EXPECT_EQ(views.memo5, "");
}

TEST(EnhancedCombining, AShortPingIsNotFoldedOntoItself) {
    // 0.2 s of the text, "...6" + check + "2345678": the ping resembles itself
    // a few dozen elements on, and folding it at that lag joined its end to
    // its start into a frame "623456701" that checked. The ping carries no
    // whole frame, so nothing may be shown.
    const std::string text = "CQ CQ DE DL1ABC QUELLMARK METEOR SCATTER TEST 0123456789 RRR 73 GOOD LUCK SK ZXW";
    const Cycle c = CycleOf(text);
    const int from = kLead + c.length + 6586;
    auto audio = Pings(Transmission(text, 200, kLead), {{from, from + 2205}});
    audio.resize(static_cast<std::size_t>(from + 3 * 11025), 0);

    auto rx = std::make_unique<EnhancedReceiver>();
    RecordingViews views;
    Receive(audio, *rx, views);
    EXPECT_NE(views.memo1.find("2345678"), std::string::npos) << "the ping is read: " << views.memo1;
    EXPECT_EQ(views.memo2.find_first_not_of(' '), std::string::npos) << "line \"" << views.memo2 << '"';
}

}  // namespace
}  // namespace quellmark
