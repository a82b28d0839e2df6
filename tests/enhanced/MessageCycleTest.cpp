#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "rx/enhanced/EnhancedReceiver.h"
#include "rx/enhanced/MessageCycle.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

using enhancedtest::Receive;
using enhancedtest::Transmission;

ChosenFrame Reading(int slot, const char* payload, std::int64_t start, std::int64_t end) {
    ChosenFrame f;
    f.slot = slot;
    std::memcpy(f.payload.data(), payload, kPayloadLength);
    f.start = start;
    f.end = end;
    return f;
}

// Three frames round a cycle of 120 elements: 0 at 10..49, 1 at 50..89, 2 at 90..9.
const std::vector<ChosenFrame> kChain = {Reading(0, "CQ CQ DE", 10, 49), Reading(1, " SP9ABC ", 50, 89),
                                         Reading(2, "JO90    ", 90, 9)};
constexpr int kPeriod = 120;

void Offer(MessageCycle& cycle, const std::vector<ChosenFrame>& readings, int period) {
    cycle.Begin();
    for (const ChosenFrame& f : readings) cycle.Offer(f);
    cycle.Settle(period);
}

// A cycle learnt from kChain and confirmed by a frame read on its own (slot
// 1, one period and two elements later than its place).
MessageCycle Learnt() {
    MessageCycle cycle;
    Offer(cycle, kChain, kPeriod);
    cycle.Confirm(Reading(1, " SP9ABC ", 50 + 7 * kPeriod + 2, 89 + 7 * kPeriod + 2));
    return cycle;
}

TEST(EnhancedMessageCycle, IsKnownOnlyFromAChainAllTheWayRoundThatAFrameReadSinceConfirms) {
    struct Case {
        const char* name;
        std::vector<ChosenFrame> readings;
        int period;
        bool known;
    };
    const Case cases[] = {
        {"the whole chain", kChain, kPeriod, true},
        {"in any order, among other readings",
         {kChain[2], Reading(9, "ABC JO90", 30, 75), kChain[0], kChain[1]}, kPeriod, true},
        {"a frame missing", {kChain[0], kChain[2]}, kPeriod, false},
        {"a gap between frames", {kChain[0], Reading(1, " SP9ABC ", 51, 89), kChain[2]}, kPeriod, false},
        {"no period", kChain, 0, false},
    };
    for (const Case& c : cases) {
        MessageCycle cycle;
        Offer(cycle, c.readings, c.period);
        EXPECT_FALSE(cycle.Known()) << c.name << ": before a frame read on its own confirms it";
        cycle.Confirm(Reading(1, " SP9ABC ", 50 + 3 * c.period, 89 + 3 * c.period));
        EXPECT_EQ(cycle.Known(), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(cycle.Frames(), 3) << c.name;
        }
    }
}

TEST(EnhancedMessageCycle, AFrameOfAnotherPayloadOrPlaceDoesNotConfirm) {
    for (const ChosenFrame& f : {Reading(1, " SP9ABD ", 50, 89), Reading(1, " SP9ABC ", 56, 95),
                                 Reading(0, " SP9ABC ", 50, 89)}) {
        MessageCycle cycle;
        Offer(cycle, kChain, kPeriod);
        cycle.Confirm(f);
        EXPECT_FALSE(cycle.Known()) << f.start << " slot " << f.slot;
    }
}

TEST(EnhancedMessageCycle, RefusesFramesThatStartOrEndElsewhereOrLiePastTheLast) {
    const MessageCycle cycle = Learnt();
    const std::int64_t later = 40 * kPeriod;
    struct Case {
        int slot;
        std::int64_t start, end;
        bool fits;
    };
    const Case cases[] = {
        {0, later + 10, later + 49, true},
        {2, later + 90, later + 129, true},        // wraps into the next repetition
        {1, later + 48, later + 91, true},         // the timing slipped by two
        {1, later + 47, later + 89, false},        // starts three early
        {1, later + 50, later + 80, false},        // ends inside frame 1
        {9, later + 58, later + 89, false},        // from a digit inside frame 1
        {3, later + 10, later + 49, false},        // past the last frame
        {1, -1, later + 89, true},                 // start unknown: the end decides
    };
    for (const Case& c : cases)
        EXPECT_EQ(cycle.Fits(c.slot, c.start, c.end), c.fits) << "slot " << c.slot << " from " << c.start;
    MessageCycle unknown;
    EXPECT_TRUE(unknown.Fits(9, 58, 89));
}

TEST(EnhancedMessageCycle, IsForgottenWhenThePeriodChangesOrGoes) {
    for (int period : {0, kPeriod + 1}) {
        MessageCycle cycle = Learnt();
        ASSERT_TRUE(cycle.Known());
        Offer(cycle, {}, kPeriod);
        EXPECT_TRUE(cycle.Known()) << "a block without a reading at the same period keeps it";
        Offer(cycle, {}, period);
        EXPECT_FALSE(cycle.Known()) << period;
    }
}

// A station sends one text, then a shorter one, as in a contact: the new
// text takes the line over and the old one's last slot leaves it.
TEST(EnhancedMessageCycle, AShorterNewTextClearsTheSlotsPastItsLastFrame) {
    const auto first = Transmission("PA3ABC DE G4XYZ R26", 80, 4096 + 123);  // 15 s
    auto audio = Transmission("73 73 PA3ABC", 160, 0);                     // 30 s
    audio.insert(audio.begin(), first.begin(), first.end());
    RecordingViews views;
    auto rx = std::make_unique<EnhancedReceiver>();
    Receive(audio, *rx, views);
    EXPECT_EQ(views.memo2, "73 73 PA3ABC" + std::string(80 - 12, ' '));

    EnhancedTechniques without;
    without.cycle = false;
    RecordingViews before;
    auto old = std::make_unique<EnhancedReceiver>(without);
    Receive(audio, *old, before);
    EXPECT_EQ(before.memo2.substr(0, 24), "73 73 PA3ABC    R26     ") << "the line as it ended before";
}

}  // namespace
}  // namespace quellmark
