#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rx/enhanced/ClickBlanker.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"
#include "tests/enhanced/OffAir.h"

namespace quellmark {
namespace {

using enhancedtest::Interference;
using enhancedtest::OffAir;
using enhancedtest::Receive;

const std::string kText = "CQ DE DL1ABC QUELLMARK TEST";  // four frames
const std::string kLine = kText + std::string(80 - kText.size(), ' ');

struct Decoded {
    std::string line;
    std::size_t duplicates = 0;
    std::vector<double> carriers;
};

Decoded Decode(const std::vector<std::int16_t>& audio, bool suppress = true) {
    EnhancedTechniques techniques;
    techniques.interference = suppress;
    auto rx = std::make_unique<EnhancedReceiver>(techniques);
    rx->SetFrequencyTolerance(400);
    RecordingViews views;
    Receive(audio, *rx, views);
    Decoded decoded{views.memo2, views.memo5.size(), {}};
    for (int i = 0; i < rx->Carriers().Carriers(); ++i) decoded.carriers.push_back(rx->Carriers().CarrierHz(i));
    return decoded;
}

bool Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// A carrier 10 dB above the signal right on a tone's bin (where a signal on
// frequency would have that tone): alone it gives no frame, and the signal
// beside it (120 Hz off) decodes as if the carrier were not there.
TEST(EnhancedInterference, ACarrierOnAToneBinGivesNoFramesAndTheSignalBesideItDecodes) {
    for (const double carrierHz : {689.0625, 1378.125, 2067.1875}) {
        SCOPED_TRACE(carrierHz);
        const Interference carrier{carrierHz, 10.0, 0.0, 0.0};
        const Decoded alone = Decode(OffAir(kText, 40, 0.0, -60.0, 3, {carrierHz, 70.0, 0.0, 0.0}));
        EXPECT_TRUE(Blank(alone.line)) << alone.line;
        EXPECT_EQ(alone.duplicates, 0u);
        ASSERT_EQ(alone.carriers.size(), 1u);
        EXPECT_NEAR(alone.carriers[0], carrierHz, 0.5);

        const auto beside = OffAir(kText, 40, 120.0, 3.0, 3, carrier);
        EXPECT_EQ(Decode(beside).line, kLine);
        const Decoded clean = Decode(OffAir(kText, 40, 120.0, 3.0, 3));
        EXPECT_GE(Decode(beside).duplicates, clean.duplicates * 9 / 10);
    }
}

// Between the tones and right beside one: the notch follows the carrier
// and spares the tone 11 Hz from it.
TEST(EnhancedInterference, ACarrierBetweenOrBesideTheTonesCostsLittle) {
    const Decoded clean = Decode(OffAir(kText, 40, 0.0, 0.0, 8));
    ASSERT_EQ(clean.line, kLine);
    for (const double carrierHz : {1000.0, 700.0, 1800.0}) {
        SCOPED_TRACE(carrierHz);
        const Decoded heard = Decode(OffAir(kText, 40, 0.0, 0.0, 8, {carrierHz, 10.0, 0.0, 0.0}));
        EXPECT_EQ(heard.line, kLine);
        EXPECT_GE(heard.duplicates, clean.duplicates * 8 / 10);
        ASSERT_EQ(heard.carriers.size(), 1u);
        EXPECT_NEAR(heard.carriers[0], carrierHz, 0.5);
    }
}

// The signal's own tone lines are never taken for carriers, at any SNR.
TEST(EnhancedInterference, TheSignalsOwnLinesAreNoCarriers) {
    for (const double snr : {-3.0, 10.0, 30.0})
        for (const double offset : {0.0, 250.0}) {
            const Decoded heard = Decode(OffAir(kText, 30, offset, snr, 2));
            EXPECT_TRUE(heard.carriers.empty()) << snr << " dB, " << offset << " Hz: " << heard.carriers[0];
        }
}

// Clicks 20 and 30 dB above the signal, several a second, cost little once
// blanked (unblanked, the second kind costs most frames).
TEST(EnhancedInterference, ClicksAreBlankedAndCostLittle) {
    const Decoded clean = Decode(OffAir(kText, 60, 0.0, 0.0, 4));
    for (const Interference& clicks : {Interference{std::nullopt, 0.0, 5.0, 20.0}, Interference{std::nullopt, 0.0, 3.0, 30.0}}) {
        SCOPED_TRACE(clicks.clickDb);
        const Decoded blanked = Decode(OffAir(kText, 60, 0.0, 0.0, 4, clicks));
        EXPECT_EQ(blanked.line, kLine);
        EXPECT_GE(blanked.duplicates, clean.duplicates * 9 / 10);
    }
}

struct BlankCase {
    const char* name;
    std::vector<std::int16_t> slot;
    int firstBlanked;  // segment, -1: none
    int lastBlanked;
};

// A click is blanked with its neighbours; a ping's sudden rise, a strong
// steady signal and silence are left as they are.
TEST(EnhancedInterference, TheBlankerTakesClicksOnly) {
    std::vector<std::int16_t> noise(kBlockSize);
    GaussianNoise gauss(5, 300.0);
    for (auto& x : noise) x = static_cast<std::int16_t>(std::lround(gauss.Next()));
    auto click = noise;
    for (int i = 803; i < 814; ++i) click[i] = static_cast<std::int16_t>(i % 2 ? 9000 : -9000);  // segments 100-101
    auto rise = noise;
    for (int i = 1000; i < kBlockSize; ++i) rise[i] = static_cast<std::int16_t>(std::lround(8000.0 * std::cos(0.4 * i)));
    std::vector<std::int16_t> steady(kBlockSize);
    for (int i = 0; i < kBlockSize; ++i) steady[i] = static_cast<std::int16_t>(std::lround(20000.0 * std::cos(0.39 * i)));
    const BlankCase cases[] = {
        {"click", click, 99, 102},
        {"ping's rise", rise, -1, -1},
        {"steady", steady, -1, -1},
        {"silence", std::vector<std::int16_t>(kBlockSize, 0), -1, -1},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClickBlanker blanker;
        blanker.Blank(noise.data(), *std::make_unique<std::array<std::int16_t, kBlockSize>>());  // the slot before
        std::array<std::int16_t, kBlockSize> out{};
        const int blanked = blanker.Blank(c.slot.data(), out);
        for (int s = 0; s < ClickBlanker::kSegments; ++s) {
            const bool zero = std::all_of(out.begin() + s * 8, out.begin() + s * 8 + 8, [](std::int16_t x) { return x == 0; });
            const bool wanted = s >= c.firstBlanked && s <= c.lastBlanked;
            const bool kept = std::equal(out.begin() + s * 8, out.begin() + s * 8 + 8, c.slot.begin() + s * 8);
            EXPECT_TRUE(wanted ? zero : kept) << "segment " << s;
        }
        EXPECT_EQ(blanked, c.firstBlanked < 0 ? 0 : c.lastBlanked - c.firstBlanked + 1);
    }
}

}  // namespace
}  // namespace quellmark
