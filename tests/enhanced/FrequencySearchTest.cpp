/*
 * Checks that a signal off its nominal frequency is found, and only within the set tolerance. One
 * test runs synthetic audio through the whole receiver and judges the decoded line; the others
 * drive FrequencySearch alone, block by block, and look at the move it reports. Fixed seeds make
 * the noise repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rx/enhanced/EnhancedReceiver.h"
#include "rx/enhanced/FrequencySearch.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"
#include "tests/enhanced/OffAir.h"

namespace quellmark {
namespace {

using enhancedtest::Receive;

const std::string kText = "CQ DE DL1ABC QUELLMARK TEST";  // four frames
// The line as shown once all frames are in: the text padded with spaces to 80 characters.
const std::string kLine = kText + std::string(80 - kText.size(), ' ');

std::vector<std::int16_t> Received(double offsetHz, double snrDb, std::uint64_t seed, int blocks = 40) {
    return enhancedtest::OffAir(kText, blocks, offsetHz, snrDb, seed);
}

// Uses a new receiver for each call, so no frequency found in one case helps the next. The
// tolerance is set before any audio arrives.
std::string LineWithTolerance(const std::vector<std::int16_t>& audio, int toleranceHz) {
    auto rx = std::make_unique<EnhancedReceiver>();
    rx->SetFrequencyTolerance(toleranceHz);
    RecordingViews views;
    Receive(audio, *rx, views);
    return views.memo2;
}

struct OffsetCase {
    double offsetHz;
    int toleranceHz;
    bool decodes;
};

// Beyond the tone filters' own reach (about +-150 Hz) only the search finds
// the signal, and only within the tolerance.
TEST(EnhancedFrequencySearch, FindsTheSignalWithinTheToleranceOnly) {
    // The 250 Hz pair differs only in tolerance, 200 against 300 Hz, so the tolerance alone
    // decides there.
    const OffsetCase cases[] = {
        {350.0, 400, true}, {-350.0, 400, true}, {350.0, 100, false}, {250.0, 200, false}, {250.0, 300, true},
        {0.0, 50, true},
    };
    for (const OffsetCase& c : cases) {
        const std::string line = LineWithTolerance(Received(c.offsetHz, 3.0, 11), c.toleranceHz);
        if (c.decodes) {
            EXPECT_EQ(line, kLine) << c.offsetHz << " Hz, tolerance " << c.toleranceHz;
        } else {
            // Not even a partial or false text may appear: the line must hold nothing but spaces.
            EXPECT_EQ(line.find_first_not_of(' '), std::string::npos)
                << c.offsetHz << " Hz, tolerance " << c.toleranceHz << ": " << line;
        }
    }
}

TEST(EnhancedFrequencySearch, PlacesTheSignalToAFractionOfABin) {
    for (const double offset : {-387.0, -123.4, 201.7, 333.3}) {
        const auto audio = Received(offset, 0.0, 5, 12);
        FrequencySearch search;
        search.SetTolerance(400);
        std::optional<double> moved;
        // Stops at the first move reported, so it is the first estimate that must be within 1.5
        // Hz, from at most 12 blocks.
        for (std::size_t at = 0; at + kBlockSize <= audio.size() && !moved; at += kBlockSize)
            moved = search.Push(audio.data() + at, 0.0);
        ASSERT_TRUE(moved.has_value()) << offset;
        EXPECT_NEAR(*moved, offset, 1.5);
    }
}

TEST(EnhancedFrequencySearch, NoiseAloneMovesNothing) {
    const auto audio = Received(0.0, -60.0, 7, 400);  // 75 s, the signal far below the noise
    FrequencySearch search;
    search.SetTolerance(400);
    int moves = 0;
    // Goes through the whole recording without stopping at a move, so a single false one anywhere
    // fails the test.
    for (std::size_t at = 0; at + kBlockSize <= audio.size(); at += kBlockSize)
        moves += search.Push(audio.data() + at, 0.0).has_value() ? 1 : 0;
    EXPECT_EQ(moves, 0);
}

TEST(EnhancedFrequencySearch, ToleranceIsKeptWithinItsLimits) {
    FrequencySearch search;
    EXPECT_EQ(search.ToleranceHz(), 200);
    // A value out of range is moved to the nearest limit, not ignored: 10 gives 50, where ignoring
    // it would leave the default of 200.
    search.SetTolerance(10);
    EXPECT_EQ(search.ToleranceHz(), 50);
    search.SetTolerance(1000);
    EXPECT_EQ(search.ToleranceHz(), 400);
}

}  // namespace
}  // namespace quellmark
