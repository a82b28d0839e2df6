/*
 * Checks how a session turns what is heard into what is sent next. Rows of the partner go in
 * through RowChanged, and NextPeriod, called once before each own period, answers with a message
 * number, with 0 to leave the buffer alone, or with a stop and its reason. The answer depends on
 * the rows and on the periods already asked for, so the order of these calls is part of each test.
 * Session prepares G4XYZ working PA3ABC from 12:00 with the sequencer on or off.
 */
#include "station/operating/ContactSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

using fakes::Utc;

// The minute counts from 12:00 and becomes seconds for Utc. A slot holds 8 characters and the
// division rounds up: "G4XYZ PA3ABC 26 26" has 18, so (18 + 7) / 8 gives 3 slots. The text must
// fit into row.line.
MessageRow Row(const std::string& text, double minute, int pings = 1, double longest = 0.372) {
    MessageRow row;
    row.start = Utc(12, 0, minute * 60);
    row.line.fill(' ');
    std::copy(text.begin(), text.end(), row.line.begin());
    row.slots = static_cast<int>((text.size() + 7) / 8);
    row.frames = row.slots;
    row.pings = pings;
    row.longestPingSeconds = longest;
    return row;
}

ContactSession Session(bool autoSequence) {
    ContactChoices choices;
    choices.myGrid = "IO91WM";
    choices.autoSequence = autoSequence;
    ContactSession session("G4XYZ", choices);
    session.SetDxCall("PA3ABC", Utc(12, 0, 0.0));
    return session;
}

TEST(ContactSession, TheSequencerFollowsTheEvidenceAndStopsAfterThe73s) {
    ContactSession session = Session(true);
    session.Choose(1);  // the operator answers with the calls
    struct Period {
        const char* heard;  // the partner's row before this own period, or null
        int sends;          // 0: the buffer as it is
        bool stops;
    };
    // The report moves the session from message 1 to 3, which is repeated while nothing is heard.
    // The rogers move it to 5, which goes out in two periods, and the sixth call stops.
    const Period periods[] = {{nullptr, 0, false},          {"G4XYZ PA3ABC 26 26", 3, false},
                              {nullptr, 3, false},          {"RRRR RRRR PA3ABC", 5, false},
                              {nullptr, 5, false},          {nullptr, 0, true}};
    double minute = 0.5;
    for (const Period& p : periods) {
        if (p.heard != nullptr) session.RowChanged(Row(p.heard, minute));
        // Advancing the minute gives each heard row its own start; with the same start a row
        // counts as an earlier one that has grown.
        minute += 1;
        const SequencerStep step = session.NextPeriod();
        EXPECT_EQ(step.message, p.sends) << minute;
        EXPECT_EQ(step.stop, p.stops) << minute;
        if (p.sends > 0) {
            EXPECT_EQ(session.Chosen(), p.sends);
        }
    }
    // Stopping does not change the choice: message 5 stays selected.
    EXPECT_EQ(session.Chosen(), 5);
    EXPECT_EQ(session.Tracker().State(), ContactState::Complete);
    EXPECT_EQ(session.Message(3), "PA3ABC G4XYZ R26 R26");
    EXPECT_EQ(session.PartnerPings(), 2);
}

TEST(ContactSession, NeverStartsByItselfAndStopsWhenTheContactIsGivenUp) {
    ContactSession off = Session(false);
    // This report would bring message 3 with the sequencer on.
    off.RowChanged(Row("G4XYZ PA3ABC 26 26", 0.5));
    EXPECT_EQ(off.NextPeriod().message, 0);  // the sequencer is off

    ContactSession session = Session(true);
    session.RowChanged(Row("CQ PA3ABC JO22", 0.5));  // a CQ is no answer to us
    EXPECT_EQ(session.NextPeriod().message, 0);
    session.RowChanged(Row("DL1ABC PA3ABC 26 26", 1.5));
    const SequencerStep step = session.NextPeriod();
    EXPECT_TRUE(step.stop);
    EXPECT_NE(step.why.find("PA3ABC heard calling DL1ABC"), std::string::npos) << step.why;
}

TEST(ContactSession, GrowingRowsCountTheirPingsOnceAndANewPartnerStartsAfresh) {
    ContactSession session = Session(false);
    session.RowChanged(Row("G4XYZ PA3ABC", 0.5, 1, 0.2));
    // The same start as the row above, so its 3 pings replace the 1 counted before; with the 2 of
    // the next row the sum is 5, not 6.
    session.RowChanged(Row("G4XYZ PA3ABC", 0.5, 3, 1.1));
    session.RowChanged(Row("G4XYZ PA3ABC 26 26", 1.5, 2, 0.4));
    EXPECT_EQ(session.PartnerPings(), 5);
    EXPECT_DOUBLE_EQ(session.LongestPingSeconds(), 1.1);
    // A new call clears the pings and the evidence, and the messages are expanded again for the
    // new partner.
    session.SetDxCall("DL1ABC", Utc(12, 3, 0.0));
    EXPECT_EQ(session.PartnerPings(), 0);
    EXPECT_EQ(session.Tracker().State(), ContactState::Calling);
    EXPECT_EQ(session.Message(1), "DL1ABC G4XYZ");
}

TEST(ContactSession, ADoubleClickedTextGivesTheCallTheGridAndTheReport) {
    struct Case {
        const char* text;
        const char* call;
        const char* grid;
        const char* report;
    };
    // The own call is passed over, so "CQ G4XYZ" yields nothing. "PA3ABC__" touches a gap and may
    // be a cut word, so it is not taken as a call. The report is worked out from the ping, 0.372 s
    // and 5 dB giving 27, not from the 26 in the text, and stays empty when no call is found.
    for (const Case c : {Case{"CQ PA3ABC JO22", "PA3ABC", "JO22", "27"}, Case{"G4XYZ PA3ABC 26 26", "PA3ABC", "", "27"},
                         Case{"CQ G4XYZ", "", "", ""}, Case{"PA3ABC__ RRRR", "", "", ""},
                         Case{"R26 R26 DL1ABC/P JO62QM", "DL1ABC/P", "JO62QM", "27"}}) {
        const Answer answer = AnswerFrom(c.text, "G4XYZ", 0.372, 5.0, ReportScale{});
        EXPECT_EQ(answer.dxCall, c.call) << c.text;
        EXPECT_EQ(answer.dxGrid, c.grid) << c.text;
        EXPECT_EQ(answer.report, c.report) << c.text;
    }
}

}  // namespace
}  // namespace quellmark
