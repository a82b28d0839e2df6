/*
 * Checks how the state of a contact is worked out from the rows the partner was heard to send. A
 * tracker is started with both calls and a time, is fed rows through Add in the order they were
 * heard, and is then asked for its state, the next message and a description. Add files what a row
 * proves as calls, report or rogers, each with its times and pings, and the state follows from
 * what has been gathered. Tick passes in the time when nothing is heard, which is how a contact is
 * given up for silence.
 */
#include "station/operating/ContactTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

using fakes::Utc;

// One message row of the partner's period: its text (as the message list
// shows it, gaps as _), its start in minutes after 12:00 and its pings.
struct Heard {
    const char* text;
    double minute;
    int pings = 1;
};

// Turns a short text into a full row. "G4XYZ PA3ABC 26 26" has 18 characters and takes 3 slots:
// columns 18 to 23 become blanks and those after them stay gaps, as slots that were not heard.
MessageRow Row(const Heard& heard) {
    MessageRow row;
    row.start = Utc(12, 0, heard.minute * 60);
    row.line.fill(kGapCharacter);
    const std::string text = heard.text;
    std::copy(text.begin(), text.end(), row.line.begin());
    row.slots = static_cast<int>((text.size() + 7) / 8);
    // Without these blanks the last word would touch a gap and be taken as cut off, so a complete
    // report at the end of the text would not count.
    for (std::size_t i = text.size(); i < static_cast<std::size_t>(row.slots) * 8; ++i) row.line[i] = ' ';
    row.pings = heard.pings;
    row.frames = row.slots;
    return row;
}

struct Case {
    const char* name;
    ContactRegion region;
    ContactStyle style;
    std::vector<Heard> heard;
    ContactState state;
    // 0 where the tracker has no message to propose, as while still calling or after giving up.
    int next;                   // the message to send next
    // Compared for equality, so a case that leaves it out demands that no report was taken.
    const char* report = "";    // received
    // Searched for within the description, so a case that leaves it out checks nothing here.
    const char* describes = ""; // part of the description
};

// G4XYZ works PA3ABC; each case feeds the partner's rows in order.
TEST(ContactTracker, FollowsTheProcedureOfBothRegionsFromTheMessageRows) {
    // A contact is complete once report and rogers are both in. "R27 R27" brings both at once and
    // is answered with message 4, or with 5 once a 73 is heard; RRR after a report is answered
    // with 5. RRR without a report gives Roger only and keeps asking with 3. Messages without
    // calls count only after the calls have been heard. BBB and SSS change the next message to 1
    // and 2 but leave the state as it was.
    const Case cases[] = {
        {"R1, calling: report heard, then rogers", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC 26 26", 1}, {"RRRR RRRR PA3ABC", 3, 2}}, ContactState::Complete, 5, "26",
         "complete: RRR seen 12:03:00 in 2 pings"},
        {"R1, answering: calls, then R report, then 73", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC", 1}, {"G4XYZ PA3ABC R27 R27", 3}, {"73 PA3ABC", 5}}, ContactState::Complete, 5, "27"},
        {"R1, answering: R report and no 73 yet", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC", 1}, {"G4XYZ PA3ABC R27 R27", 3}}, ContactState::Complete, 4, "27"},
        {"R1, calls only", ContactRegion::R1, ContactStyle::Report, {{"G4XYZ PA3ABC", 1}}, ContactState::Calls, 2, "",
         "calls: calls seen 12:01:00 in 1 ping"},
        {"R1, report only", ContactRegion::R1, ContactStyle::Report, {{"G4XYZ PA3ABC 37 37", 1}},
         ContactState::Report, 3, "37"},
        {"RR73 in place of RRR", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC 26 26", 1}, {"RR73", 3}}, ContactState::Complete, 5, "26"},
        {"R2: call-less R report and rogers after the calls", ContactRegion::R2, ContactStyle::Report,
         {{"G4XYZ PA3ABC", 1}, {"R26", 3}, {"RRR", 5}}, ContactState::Complete, 5, "26", "(without calls)"},
        {"R2: call-less messages before any call count for nothing", ContactRegion::R2, ContactStyle::Report,
         {{"R26", 1}, {"RRR", 3}}, ContactState::Calling, 0},
        {"rogers without a report copied", ContactRegion::R2, ContactStyle::Report,
         {{"G4XYZ PA3ABC", 1}, {"RRR", 3}}, ContactState::Roger, 3},
        {"grid style", ContactRegion::R1, ContactStyle::Grid,
         {{"G4XYZ PA3ABC JO22", 1}, {"G4XYZ PA3ABC RR JO22", 3}}, ContactState::Complete, 4, "JO22"},
        {"the partner works another station", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC", 1}, {"DL1ABC PA3ABC 26 26", 3}}, ContactState::GivenUp, 0, "",
         "PA3ABC heard calling DL1ABC 12:03:00"},
        {"a tail-ender calling us counts for nothing", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ DL1ABC 26 26", 1}}, ContactState::Calling, 0},
        {"both calls wanted again", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC", 1}, {"BBB BBB PA3ABC", 3}}, ContactState::Calls, 1},
        {"the report wanted again", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC 26 26", 1}, {"SSS SSS PA3ABC", 3}}, ContactState::Report, 2, "26"},
        {"a word cut by a slot not heard is no evidence", ContactRegion::R1, ContactStyle::Report,
         {{"G4XYZ PA3ABC 2_______", 1}}, ContactState::Calls, 2},
        {"the partner's CQ is no evidence", ContactRegion::R1, ContactStyle::Report, {{"CQ PA3ABC", 1}},
         ContactState::Calling, 0},
    };
    for (const Case& c : cases) {
        // A new tracker for each case, since evidence gathered in one would count in the next.
        ContactTracker tracker({c.region, c.style});
        tracker.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0.0));
        for (const Heard& heard : c.heard) tracker.Add(Row(heard));
        EXPECT_EQ(tracker.State(), c.state) << c.name << ": " << tracker.Describe();
        EXPECT_EQ(tracker.NextMessage(), c.next) << c.name;
        EXPECT_EQ(tracker.ReportReceived(), c.report) << c.name;
        EXPECT_NE(tracker.Describe().find(c.describes), std::string::npos) << c.name << ": " << tracker.Describe();
        // These are values of ADIF's QSO_COMPLETE field; a contact still under way gives "?".
        EXPECT_EQ(tracker.CompleteFlag(), c.state == ContactState::Complete  ? "Y"
                                          : c.state == ContactState::GivenUp ? "N"
                                                                             : "?")
            << c.name;
    }
}

TEST(ContactTracker, KeepsTheTimesAndPingsOfItsEvidence) {
    ContactTracker tracker;
    tracker.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0.0));
    tracker.Add(Row({"G4XYZ PA3ABC 26 26", 1, 2}));
    tracker.Add(Row({"G4XYZ PA3ABC 26 26", 2, 3}));
    tracker.Add(Row({"RRRR RRRR PA3ABC", 4, 1}));
    EXPECT_EQ(tracker.FirstEvidence(), Utc(12, 1, 0.0));
    // The time is that of the row which brought the missing rogers, at 12:04.
    EXPECT_EQ(tracker.CompletedAt(), Utc(12, 4, 0.0));
    // 2 + 3 from the first two rows. The rogers row names PA3ABC alone and adds nothing to the
    // calls.
    EXPECT_EQ(tracker.Item(Evidence::Calls).pings, 5);
    EXPECT_EQ(tracker.Item(Evidence::Report).last, Utc(12, 2, 0.0));
    // A row told again as it grows counts its pings once.
    tracker.Add(Row({"RRRR RRRR PA3ABC", 4, 2}));
    EXPECT_EQ(tracker.Item(Evidence::Rogers).pings, 2);
}

TEST(ContactTracker, SaysWhichEvidenceRestsOnCopiesOfExpectedMessagesOnly) {
    ContactTracker tracker;
    tracker.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0.0));
    MessageRow first = Row({"G4XYZ PA3ABC 26 26", 1});
    // The flags belong to slots of 8 characters, not to words. PA3ABC begins in slot 0 and ends in
    // slot 1, so one marked slot is enough to mark the calls. Both copies of the report lie in
    // marked slots.
    first.expectedOnly[1] = first.expectedOnly[2] = true;  // "3ABC 26 " and "26      "
    tracker.Add(first);
    EXPECT_TRUE(tracker.Item(Evidence::Calls).expectedOnly) << "PA3ABC lies partly in slot 1";
    EXPECT_TRUE(tracker.Item(Evidence::Report).expectedOnly);
    EXPECT_NE(tracker.Describe().find("(expected copies only)"), std::string::npos) << tracker.Describe();
    MessageRow second = Row({"G4XYZ PA3ABC 26 26", 2});
    // Only the second 26 is marked now. The calls and the first 26 were read without help, and one
    // such reading is enough to lift the mark that the first row left on both items.
    second.expectedOnly[2] = true;  // the report of slot 1 read on its own
    tracker.Add(second);
    EXPECT_FALSE(tracker.Item(Evidence::Calls).expectedOnly);
    EXPECT_FALSE(tracker.Item(Evidence::Report).expectedOnly);
    EXPECT_EQ(tracker.Describe().find("expected"), std::string::npos) << tracker.Describe();
    MessageRow roger = Row({"RRRR RRRR PA3ABC", 3});
    // The first RRRR lies in slot 0 and the second runs from slot 0 into slot 1, so both touch the
    // marked slot and no independent copy of the rogers is left.
    roger.expectedOnly[0] = true;  // "RRRR RRR"
    tracker.Add(roger);
    EXPECT_TRUE(tracker.Item(Evidence::Rogers).expectedOnly);
}

TEST(ContactTracker, GivesUpAfterItsTimeWithoutNewEvidenceButNeverAWholeContact) {
    struct GiveUp {
        bool scheduled;
        double quietMinutes;
        bool givenUp;
    };
    // The limit itself counts as reached: 9.9 quiet minutes keep the contact and 10.0 end it. A
    // scheduled contact waits longer, still open after 30 minutes and given up after 60.
    for (const GiveUp g : {GiveUp{false, 9.9, false}, GiveUp{false, 10.0, true}, GiveUp{true, 30, false},
                           GiveUp{true, 60, true}}) {
        TrackerSettings settings;
        settings.scheduled = g.scheduled;
        ContactTracker tracker(settings);
        tracker.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0.0));
        tracker.Add(Row({"G4XYZ PA3ABC", 1}));
        // This row repeats what is known and must not restart the wait. With 10 quiet minutes Tick
        // is given 12:11, only 9 minutes after this row but 10 after the first.
        tracker.Add(Row({"G4XYZ PA3ABC", 2}));  // nothing new
        tracker.Tick(Utc(12, 1, g.quietMinutes * 60));
        EXPECT_EQ(tracker.State() == ContactState::GivenUp, g.givenUp) << g.scheduled << " " << g.quietMinutes;
        if (g.givenUp) {
            EXPECT_NE(tracker.Describe().find("nothing new from PA3ABC"), std::string::npos);
        }
    }
    ContactTracker done;
    done.Start("G4XYZ", "PA3ABC", Utc(12, 0, 0.0));
    // This one row brings the calls, the report and the rogers, so the contact is complete before
    // Tick is called almost two hours later.
    done.Add(Row({"G4XYZ PA3ABC R26 R26", 1}));
    done.Tick(Utc(14, 0, 0.0));  // a late or missing 73 leaves it complete
    EXPECT_EQ(done.State(), ContactState::Complete);
    // A tracker that has not been started is Idle, which is distinct from Calling after Start.
    EXPECT_EQ(ContactTracker().State(), ContactState::Idle);
}

}  // namespace
}  // namespace quellmark
