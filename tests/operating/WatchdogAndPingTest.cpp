/*
 * Checks the limit that stops a transmission left unattended, and the detector that groups
 * consecutive blocks with a carrier into pings. Times are fixed values passed in, so nothing here
 * waits. The detector tests feed hand-built measurements through Add in block order and read a
 * completed ping from the pointer that Add or Finish returns, which is null when no ping has
 * ended. The last test checks the decibel strength of a single block.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "station/operating/PingDetector.h"
#include "station/operating/TransmitWatchdog.h"
#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

using namespace std::chrono_literals;
using fakes::Utc;

TEST(TransmitWatchdog, ExpiresAfterItsLimitWithoutActivityAndNotBefore) {
    const SteadyTime t0(std::chrono::hours(100));
    TransmitWatchdog watchdog(10min);
    EXPECT_FALSE(watchdog.Expired(t0 + 30min));  // not running
    watchdog.Start(t0);
    // The limit is inclusive: one millisecond short of ten minutes is still running, ten minutes
    // exactly has expired.
    EXPECT_FALSE(watchdog.Expired(t0 + 10min - 1ms));
    EXPECT_TRUE(watchdog.Expired(t0 + 10min));

    watchdog.Start(t0 + 1h);
    // Activity restarts the full limit, so the end moves from 1 h 10 min to 1 h 18 min.
    watchdog.Touch(t0 + 1h + 8min);  // the operator typed or pressed a button
    EXPECT_FALSE(watchdog.Expired(t0 + 1h + 17min + 59s));
    EXPECT_TRUE(watchdog.Expired(t0 + 1h + 18min));
    watchdog.Stop();
    EXPECT_FALSE(watchdog.Expired(t0 + 2h));
}

// 2048 samples at 11025 per second last about 185.8 ms. The cast cuts this to whole clock ticks,
// so expected times are multiples of kBlock itself.
constexpr Duration kBlock = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(2048.0 / 11025));

BlockMeasures Block(int index, bool carrier, float weakest = 0, std::string_view chars = {},
                    std::string_view frames = {}) {
    BlockMeasures block;
    block.start = Utc(12, 0, 0.0) + index * kBlock;
    block.carrier = carrier;
    // The three tones differ, with the separator lowest, so a strength taken from another tone
    // gives a different result.
    block.dashSum = weakest * 2;
    block.separatorSum = weakest;
    block.dotSum = weakest * 3;
    block.backgroundSum = 10;
    block.characters = chars;
    block.frames = frames;
    return block;
}

TEST(PingDetector, ARunOfCarrierBlocksIsOnePingWithItsStartDurationPeakTextAndFrames) {
    PingDetector detector(kBlock);
    EXPECT_EQ(detector.Add(Block(0, false)), nullptr);
    EXPECT_EQ(detector.Add(Block(1, true, 10, "HEL")), nullptr);
    EXPECT_EQ(detector.Add(Block(2, true, 100, "LO WO", "0HELLO WO,")), nullptr);
    EXPECT_EQ(detector.Add(Block(3, true, 20, "RLD")), nullptr);
    EXPECT_TRUE(detector.InPing());
    // The first block without a carrier ends the ping and is not part of it: blocks 1 to 3 count.
    const Ping* ping = detector.Add(Block(4, false));
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->start, Utc(12, 0, 0.0) + kBlock);
    EXPECT_EQ(ping->duration, 3 * kBlock);
    EXPECT_EQ(ping->blocks, 3);
    EXPECT_DOUBLE_EQ(ping->peakDb, 20.0);  // weakest tone 100 over background 10
    EXPECT_EQ(ping->text.View(), "HELLO WORLD");
    EXPECT_EQ(ping->frames.View(), "0HELLO WO,");
    EXPECT_EQ(ping->frameCount, 1);
    EXPECT_FALSE(detector.InPing());
    EXPECT_EQ(detector.Add(Block(5, false)), nullptr);
}

TEST(PingDetector, FinishEndsAPingInProgressAndAFreshPingStartsClean) {
    PingDetector detector(kBlock);
    detector.Add(Block(0, true, 5, "AB"));
    const Ping* first = detector.Finish();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->blocks, 1);
    EXPECT_EQ(detector.Finish(), nullptr);
    detector.Add(Block(7, true, 5, "CD"));
    const Ping* second = detector.Add(Block(8, false));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text.View(), "CD");
    EXPECT_EQ(second->start, Utc(12, 0, 0.0) + 7 * kBlock);
}

TEST(PingDetector, APingCarriesItsLoudestInputPeakAndAnyClipAndTheNextStartsClean) {
    PingDetector detector(kBlock);
    const auto loud = [](int index, double peak, bool clipped) {
        // The loudest, clipped block comes in the middle, so keeping just the first or last
        // block's values would fail.
        BlockMeasures block = Block(index, true, 5);
        block.input = {peak, peak - 3, clipped};
        return block;
    };
    detector.Add(loud(0, -20.5, false));
    detector.Add(loud(1, 0.0, true));
    detector.Add(loud(2, -12.0, false));
    const Ping* first = detector.Add(Block(3, false));
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->inputPeakDbfs, 0.0);
    EXPECT_TRUE(first->inputClipped);
    detector.Add(loud(4, -30.0, false));
    const Ping* second = detector.Finish();
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->inputPeakDbfs, -30.0);
    EXPECT_FALSE(second->inputClipped);
}

TEST(PingDetector, LongPingsKeepTheFirstCharactersAndCountEveryFrame) {
    PingDetector detector(kBlock);
    const std::string chars(64, 'E');
    for (int i = 0; i < 40; ++i) detector.Add(Block(i, true, 5, chars, "0EEEEEEEE5"));
    const Ping* ping = detector.Finish();
    ASSERT_NE(ping, nullptr);
    // 40 blocks bring 2560 characters and 400 characters of frames. The text stops at 512 and the
    // frames at 320, which is 32 frames of ten, while frameCount still reaches 40.
    EXPECT_EQ(ping->text.View().size(), 512u);
    EXPECT_EQ(ping->frames.View().size(), 320u);
    EXPECT_EQ(ping->frameCount, 40);
}

TEST(BlockStrength, IsTheWeakestToneOverTheBackgroundInDecibels) {
    BlockMeasures block;
    block.dashSum = 7;
    block.separatorSum = 70;
    block.dotSum = 700;
    block.backgroundSum = 10;
    EXPECT_NEAR(BlockStrengthDb(block), 20 * std::log10(0.7), 1e-9);  // the carrier test's edge at position 7
    // A zero background cannot be divided by, so the strength is the fixed value 99.9.
    block.backgroundSum = 0;
    EXPECT_DOUBLE_EQ(BlockStrengthDb(block), 99.9);
}

}  // namespace
}  // namespace quellmark
