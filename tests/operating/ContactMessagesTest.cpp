/*
 * Checks the message texts of a contact, the cost of sending them, the report digits and the
 * grading of the system clock, mostly by tables of inputs and expected results. DefaultTemplates
 * picks six texts by region and style, ExpandTemplate puts in the calls, report and grid, and
 * CostOfMessage measures a finished text in frames and seconds. The cases share no state and can
 * stand in any order. ReadKernelClockSync alone asks the machine that runs the test.
 */
#include "station/operating/ContactMessages.h"

#include <gtest/gtest.h>

#include <string>

#include "station/operating/ClockHealth.h"
#include "station/operating/ContactReport.h"

namespace quellmark {
namespace {

TEST(ContactMessages, TemplatesOfBothRegionsAndStylesExpand) {
    // The order is own call, partner's call, report, grid. Expansion changes two of them: pa3abc
    // comes out in capitals and IO91wm is cut to IO91.
    const ContactFields fields{"G4XYZ", "pa3abc", "26", "IO91wm"};
    struct Case {
        ContactRegion region;
        ContactStyle style;
        std::array<const char*, kContactMessages> expected;
    };
    const Case cases[] = {
        {ContactRegion::R1, ContactStyle::Report,
         {"PA3ABC G4XYZ", "PA3ABC G4XYZ 26 26", "PA3ABC G4XYZ R26 R26", "RRRR RRRR G4XYZ", "73 G4XYZ", "CQ G4XYZ"}},
        {ContactRegion::R1, ContactStyle::Grid,
         {"PA3ABC G4XYZ", "PA3ABC G4XYZ IO91", "PA3ABC G4XYZ RR IO91", "RRRR RRRR G4XYZ", "73 G4XYZ", "CQ G4XYZ"}},
        {ContactRegion::R2, ContactStyle::Report, {"PA3ABC G4XYZ", "PA3ABC G4XYZ 26", "R26", "RRR", "73", "CQ G4XYZ"}},
        {ContactRegion::R2, ContactStyle::Grid, {"PA3ABC G4XYZ", "PA3ABC G4XYZ IO91", "RR IO91", "RRR", "73", "CQ G4XYZ"}},
    };
    for (const Case& c : cases) {
        const ContactTemplates templates = DefaultTemplates(c.region, c.style);
        for (int i = 0; i < kContactMessages; ++i) {
            // The array starts at 0 but the messages are numbered from 1, so templates[0] is Tx1.
            EXPECT_EQ(ExpandTemplate(templates[static_cast<std::size_t>(i)], fields), c.expected[static_cast<std::size_t>(i)])
                << "Tx" << i + 1;
        }
    }
}

TEST(ContactMessages, EmptyFieldsLeaveNoStraySpacesAndCallsWithASlashStay) {
    // With three of the four fields empty no space may remain before or after the call. The next
    // line shows runs of spaces within a template shrinking to one.
    EXPECT_EQ(ExpandTemplate("%T %M %R %R", {"G4XYZ/P", "", "", ""}), "G4XYZ/P");
    EXPECT_EQ(ExpandTemplate("CQ  %M  %G", {"DL1ABC", "", "", "JO62"}), "CQ DL1ABC JO62");
    EXPECT_EQ(ExpandTemplate("%X 100%", {"K1ABC", "", "", ""}), "%X 100%");  // not a field: kept
}

TEST(ContactMessages, CostCountsFramesAndTheTimeOfOneRepetition) {
    // "CQ G4XYZ": one frame, 10 characters with the index and the check.
    const MessageCost cq = CostOfMessage("CQ G4XYZ");
    EXPECT_EQ(cq.frames, 1);
    EXPECT_TRUE(cq.problem.empty()) << cq.problem;
    EXPECT_GT(cq.seconds, 0.1);
    EXPECT_LT(cq.seconds, 0.2);
    // 17 characters take three frames, the time grows with them.
    const MessageCost three = CostOfMessage("CQ G4XYZ CQ G4XYZ");
    // A frame carries up to 8 characters of text: 17 are 8 + 8 + 1.
    EXPECT_EQ(three.frames, 3);
    EXPECT_GT(three.seconds, 2 * cq.seconds);
    // 80 characters fill ten frames exactly and are still allowed; 81 need an eleventh. The count
    // is not capped at ten, so the caller can see by how much a text is too long.
    EXPECT_EQ(CostOfMessage(std::string(80, 'E')).frames, 10);
    EXPECT_FALSE(CostOfMessage(std::string(80, 'E')).tooLong);
    const MessageCost tooLong = CostOfMessage(std::string(81, 'E'));
    EXPECT_EQ(tooLong.frames, 11);
    EXPECT_TRUE(tooLong.tooLong);
    EXPECT_NE(tooLong.problem.find("tenth"), std::string::npos) << tooLong.problem;
}

TEST(ContactMessages, CharactersThatSendNoTonesAreNamed) {
    EXPECT_EQ(UnsendableCharacters("cq g4xyz/p 73"), "");
    // A character that occurs twice is named once.
    EXPECT_EQ(UnsendableCharacters("CQ G4XYZ!!#"), "!#");
    EXPECT_NE(CostOfMessage("CQ DE G4_XYZ").problem.find("\"_\" send no tones"), std::string::npos);
    EXPECT_EQ(CostOfMessage("").problem, "the message is empty");
}

TEST(ContactReport, DigitsFromTheLengthAndStrengthOfAPing) {
    struct Case {
        double seconds;
        double db;
        const char* report;
    };
    // The first digit comes from the length of the ping, the second from its strength. A strength
    // on the limit takes the higher digit, 2.9 dB giving 6 and 3.0 dB giving 7, but a length on
    // the limit keeps the lower one: 1.0 s gives 2 and 1.01 s gives 3.
    for (const Case c : {Case{0.03, 0, "06"}, Case{0.04, 2.9, "16"}, Case{0.186, 3.0, "27"}, Case{0.5, 9.0, "28"},
                         Case{1.0, 15.0, "29"}, Case{1.01, -3.0, "36"}, Case{2.2, 40.0, "39"}}) {
        EXPECT_EQ(ReportFromPing(c.seconds, c.db), c.report) << c.seconds << " s " << c.db << " dB";
    }
    ReportScale mine;
    // 15 dB passes only the first of these limits and gives 7, where the default scale gives 9.
    mine.strengthsDb = {10, 20, 30};
    EXPECT_EQ(ReportFromPing(0.372, 15.0, mine), "27");
}

TEST(ClockHealth, GradesTheKernelsStateAsThePeriodsNeedIt) {
    struct Case {
        ClockSync sync;
        ClockGrade grade;
        const char* text;
    };
    // An error of 0.3 s is still Good and 0.31 s is Fair. A clock that is not synchronised is Poor
    // however small its error, here 0.001 s, and an unreadable state is reported as unknown.
    for (const Case& c : {Case{{true, true, 0.004}, ClockGrade::Good, "clock +-0.004 s"},
                          Case{{true, true, 0.3}, ClockGrade::Good, "clock +-0.300 s"},
                          Case{{true, true, 0.31}, ClockGrade::Fair, "clock +-0.310 s"},
                          Case{{true, true, 1.5}, ClockGrade::Poor, "clock +-1.500 s"},
                          Case{{true, false, 0.001}, ClockGrade::Poor, "clock not synchronised"},
                          Case{{false, false, 0}, ClockGrade::Poor, "clock state unknown"}}) {
        const ClockHealth health = JudgeClock(c.sync);
        EXPECT_EQ(health.grade, c.grade) << c.text;
        EXPECT_EQ(health.text, c.text);
    }
    // Nothing more can be expected, since the clock of the test machine may be in any state.
    EXPECT_TRUE(ReadKernelClockSync().readable);  // no privilege is needed to ask
}

}  // namespace
}  // namespace quellmark
