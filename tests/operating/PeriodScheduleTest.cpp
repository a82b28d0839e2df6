/*
 * Checks when a station that takes turns with another starts and stops sending. PeriodSchedule
 * splits UTC into equal periods that belong to the two sides alternately. Arm(), Poll() and
 * Disarm() return the press due at that moment, or None, so the caller must keep polling and act
 * on the results. Changes of length or side made while armed wait for a boundary; otherwise they
 * apply at once. Times are passed in, so no test has to wait.
 */
#include "station/operating/PeriodSchedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

using namespace std::chrono_literals;
using fakes::Utc;

// Polls every 10 ms from `from` to `to` and lists each press with its time.
std::vector<std::pair<UtcTime, ScheduleAction>> PressesBetween(PeriodSchedule& schedule, UtcTime from, UtcTime to) {
    std::vector<std::pair<UtcTime, ScheduleAction>> presses;
    // `to` itself is not polled. A press carries the time of the poll that returned it, so
    // expected times match only where the steps land on the boundary: 12:00:07.30 plus 770 steps
    // is 12:00:15.00.
    for (UtcTime t = from; t < to; t += 10ms) {
        const ScheduleAction action = schedule.Poll(t);
        if (action != ScheduleAction::None) presses.emplace_back(t, action);
    }
    return presses;
}

TEST(PeriodSchedule, TxSecondArmedMidPeriodSendsEachSecondPeriodOnTheBoundary) {
    PeriodSchedule schedule(15, TxPeriod::Second);
    const UtcTime armedAt = Utc(12, 0, 7.3);
    EXPECT_EQ(schedule.Arm(armedAt), ScheduleAction::None);  // 12:00:00-15 is the other station's
    const auto presses = PressesBetween(schedule, armedAt, Utc(12, 1, 1.0));
    const std::vector<std::pair<UtcTime, ScheduleAction>> expected = {
        {Utc(12, 0, 15.0), ScheduleAction::StartTransmit}, {Utc(12, 0, 30.0), ScheduleAction::StopTransmit},
        {Utc(12, 0, 45.0), ScheduleAction::StartTransmit}, {Utc(12, 1, 0.0), ScheduleAction::StopTransmit},
    };
    EXPECT_EQ(presses, expected);
}

TEST(PeriodSchedule, OwnPeriodsAlternateForEveryLengthAndAcrossMidnight) {
    struct Case {
        int seconds;
        TxPeriod tx;
        UtcTime at;
        bool own;
    };
    // Counted from midnight, periods 0, 2, 4 and so on are First. At 15 s, 23:59:45 starts period
    // 86385 / 15 = 5759, which is odd and so Second; Utc(24, 0, 0.0) is the next midnight, where
    // First begins again.
    const Case cases[] = {
        {30, TxPeriod::First, Utc(12, 0, 0.0), true},   {30, TxPeriod::First, Utc(12, 0, 30.0), false},
        {30, TxPeriod::Second, Utc(12, 0, 29.999), false}, {60, TxPeriod::First, Utc(12, 1, 0.0), false},
        {5, TxPeriod::First, Utc(12, 0, 5.0), false},   {10, TxPeriod::Second, Utc(12, 0, 19.99), true},
        {15, TxPeriod::First, Utc(23, 59, 45.0), false}, {15, TxPeriod::First, Utc(24, 0, 0.0), true},
    };
    for (const Case& c : cases) {
        const PeriodSchedule schedule(c.seconds, c.tx);
        const PeriodPosition position = schedule.PositionAt(c.at);
        EXPECT_EQ(position.own, c.own) << c.seconds << " s at " << c.at.time_since_epoch().count();
        // A period includes its start and excludes its end, so a boundary belongs to the period it
        // opens.
        EXPECT_LE(position.start, c.at);
        EXPECT_GT(position.end, c.at);
        EXPECT_EQ(position.end - position.start, std::chrono::seconds(c.seconds));
    }
}

TEST(PeriodSchedule, ArmingInAnOwnPeriodSendsAtOnce) {
    PeriodSchedule schedule(15, TxPeriod::First);
    // Three seconds in, the station sends the rest of the period instead of waiting for its next
    // one at 12:00:30.
    EXPECT_EQ(schedule.Arm(Utc(12, 0, 3.0)), ScheduleAction::StartTransmit);
    EXPECT_TRUE(schedule.Sending());
    EXPECT_EQ(schedule.Poll(Utc(12, 0, 14.99)), ScheduleAction::None);
    EXPECT_EQ(schedule.Poll(Utc(12, 0, 15.0)), ScheduleAction::StopTransmit);
}

TEST(PeriodSchedule, DisarmingMidPeriodStopsAtOnceAndNothingFollows) {
    PeriodSchedule schedule(15, TxPeriod::Second);
    schedule.Arm(Utc(12, 0, 7.3));
    EXPECT_EQ(schedule.Poll(Utc(12, 0, 15.0)), ScheduleAction::StartTransmit);
    EXPECT_EQ(schedule.Disarm(), ScheduleAction::StopTransmit);
    EXPECT_FALSE(schedule.Sending());
    EXPECT_TRUE(PressesBetween(schedule, Utc(12, 0, 20.0), Utc(12, 1, 30.0)).empty());
    // Disarming while receiving presses nothing.
    schedule.Arm(Utc(12, 1, 31.0));
    // 12:01:31 lies in a First period (12:01:30 to 12:01:45), so the station was armed but not
    // sending.
    EXPECT_EQ(schedule.Disarm(), ScheduleAction::None);
}

TEST(PeriodSchedule, PeriodChangeWhileArmedWaitsForTheNextBoundary) {
    PeriodSchedule schedule(30, TxPeriod::First);
    EXPECT_EQ(schedule.Arm(Utc(12, 0, 31.0)), ScheduleAction::None);  // 30-60 is the 2nd
    schedule.SetPeriodSeconds(15, Utc(12, 0, 40.0));
    // Under 15 s periods 12:00:45 would start a 1st period; the change waits for 12:01:00.
    EXPECT_EQ(schedule.PeriodSeconds(), 30);
    EXPECT_TRUE(PressesBetween(schedule, Utc(12, 0, 40.0), Utc(12, 1, 0.0)).empty());
    // 12:01:00 starts a First period under both lengths. The stop at 12:01:15 shows the new length
    // at work; 30 s would have run to 12:01:30.
    const auto presses = PressesBetween(schedule, Utc(12, 1, 0.0), Utc(12, 1, 31.0));
    const std::vector<std::pair<UtcTime, ScheduleAction>> expected = {
        {Utc(12, 1, 0.0), ScheduleAction::StartTransmit}, {Utc(12, 1, 15.0), ScheduleAction::StopTransmit},
        {Utc(12, 1, 30.0), ScheduleAction::StartTransmit},
    };
    EXPECT_EQ(presses, expected);
    EXPECT_EQ(schedule.PeriodSeconds(), 15);
}

TEST(PeriodSchedule, TxPeriodChangeWhileSendingEndsThePeriodAtItsBoundaryNotBefore) {
    PeriodSchedule schedule(15, TxPeriod::First);
    EXPECT_EQ(schedule.Arm(Utc(12, 0, 1.0)), ScheduleAction::StartTransmit);
    // The station sends 12:00:00 to 12:00:15 as First and 12:00:15 to 12:00:30 as Second, so the
    // two join up with no stop and start between.
    schedule.SetTxPeriod(TxPeriod::Second, Utc(12, 0, 5.0));
    EXPECT_EQ(schedule.Poll(Utc(12, 0, 14.99)), ScheduleAction::None);
    // From 12:00:15 the 2nd periods are the station's: it keeps sending.
    EXPECT_EQ(schedule.Poll(Utc(12, 0, 15.0)), ScheduleAction::None);
    EXPECT_TRUE(schedule.Sending());
    EXPECT_EQ(schedule.Poll(Utc(12, 0, 30.0)), ScheduleAction::StopTransmit);
}

TEST(PeriodSchedule, ChangesWhileNotArmedApplyAtOnce) {
    PeriodSchedule schedule(30, TxPeriod::First);
    schedule.SetPeriodSeconds(10, Utc(12, 0, 5.0));
    schedule.SetTxPeriod(TxPeriod::Second, Utc(12, 0, 5.0));
    EXPECT_EQ(schedule.PeriodSeconds(), 10);
    // Under 10 s periods 12:00:12 lies in the second one, 12:00:10 to 12:00:20.
    EXPECT_EQ(schedule.PositionAt(Utc(12, 0, 12.0)).own, true);
}

}  // namespace
}  // namespace quellmark
