#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "station/network/DoubtfulCopy.h"
#include "tests/operating/FakeClock.h"

namespace quellmark::udp {
namespace {

using fakes::Utc;

MessageRow Row(const std::string& text, double minute) {
    MessageRow row;
    row.start = Utc(12, 0, minute * 60);
    row.line.fill(kGapCharacter);
    std::copy(text.begin(), text.end(), row.line.begin());
    row.slots = static_cast<int>((text.size() + 7) / 8);
    for (std::size_t i = text.size(); i < static_cast<std::size_t>(row.slots) * 8; ++i) row.line[i] = ' ';
    row.pings = 1;
    row.frames = row.slots;
    return row;
}

// R2 style: "RRR" without a call counts for the partner only as a doubtful
// copy; a row with the calls never is, nor a row the tracker took nothing from.
TEST(DoubtfulCopy, OnlyWhatTheTrackerTookWithoutACall) {
    ContactTracker tracker;
    tracker.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0));
    const MessageRow calls = Row("G4XYZ PA3ABC 26", 1);
    tracker.Add(calls);
    EXPECT_FALSE(DoubtfulCopy(tracker, calls.start));
    const MessageRow rogers = Row("RRR", 2);
    tracker.Add(rogers);
    ASSERT_TRUE(tracker.Item(Evidence::Rogers).seen);
    EXPECT_TRUE(DoubtfulCopy(tracker, rogers.start));
    EXPECT_FALSE(DoubtfulCopy(tracker, Utc(12, 3, 0)));
    const MessageRow confirmed = Row("RRR PA3ABC", 3);
    tracker.Add(confirmed);
    EXPECT_FALSE(DoubtfulCopy(tracker, confirmed.start)) << "the RRR is now also seen with the call";
}

// A row with a slot that rests on copies of expected messages only is
// doubtful, whatever the tracker took from it.
TEST(DoubtfulCopy, ARowRestingOnExpectedCopiesOnly) {
    ContactTracker tracker;
    tracker.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0));
    MessageRow row = Row("G4XYZ PA3ABC 26", 1);
    tracker.Add(row);
    EXPECT_FALSE(DoubtfulCopy(tracker, row));
    row.expectedOnly[1] = true;
    EXPECT_TRUE(DoubtfulCopy(tracker, row));
    row.line[8] = kGapCharacter;  // that slot unfilled after all
    EXPECT_FALSE(DoubtfulCopy(tracker, row));
}

}  // namespace
}  // namespace quellmark::udp
