#include "station/operating/PeriodMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/FrameCheck.h"
#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

using fakes::Utc;

// The frame for `slot` of `text` (padded with spaces), as validated.
std::string Frame(int slot, std::string text) {
    text.resize(static_cast<std::size_t>(kMessageLength), ' ');
    std::string frame = std::to_string(slot) + text.substr(static_cast<std::size_t>(slot) * 8, 8);
    frame.push_back(static_cast<char>(FrameCheck(reinterpret_cast<const std::uint8_t*>(frame.data()))));
    return frame;
}

struct Rows {
    std::vector<MessageRow> finished;
    int updates = 0;
    PeriodMessages messages{[this](const MessageRow& row, PeriodMessages::Change change) {
        if (change == PeriodMessages::Change::Finished) finished.push_back(row);
        else ++updates;
    }};
};

// A block with the carrier present at `db` (the weakest tone over the
// background), or without it when `db` is absent, that validated `frames`.
struct Block {
    BlockMeasures measures;
    std::string frames;
    Block(std::string f, std::optional<double> db = 10.0) : frames(std::move(f)) {
        measures.carrier = db.has_value();
        measures.backgroundSum = 1;
        const float tone = db ? static_cast<float>(std::pow(10.0, *db / 20)) : 0.5f;
        measures.dashSum = measures.dotSum = measures.separatorSum = tone;
    }
    const BlockMeasures& operator*() {
        measures.frames = frames;
        return measures;
    }
};

TEST(PeriodMessages, EachRowHoldsOnlyWhatItsPeriodValidated) {
    Rows rows;
    const std::string first = "PA3ABC DE G4XYZ R26";  // 3 frames
    const std::string second = "73 73 PA3ABC";         // 2 frames
    const UtcTime a = Utc(12, 0, 0.0), b = Utc(12, 0, 30.0), c = Utc(12, 1, 0.0);
    // One continuous signal across the boundary, its text changed there.
    rows.messages.AddBlock(a, *Block(Frame(0, first) + Frame(1, first)));
    rows.messages.AddBlock(a, *Block(Frame(2, first)));
    rows.messages.AddBlock(b, *Block(Frame(0, second)));
    rows.messages.AddBlock(b, *Block(Frame(1, second) + Frame(0, second)));
    rows.messages.AddBlock(c, *Block({}, std::nullopt));  // a quiet period ends the last and gives no row
    rows.messages.Finish();
    ASSERT_EQ(rows.finished.size(), 2u);
    EXPECT_EQ(rows.finished[0].start, a);
    EXPECT_EQ(rows.finished[0].Text(), "PA3ABC DE G4XYZ R26     ");
    EXPECT_EQ(rows.finished[1].start, b);
    EXPECT_EQ(rows.finished[1].Text(), "73 73 PA3ABC    ");  // nothing of "R26" left behind
    EXPECT_EQ(rows.finished[1].frames, 3);
}

TEST(PeriodMessages, UnfilledSlotsShowAsGapsAndTheCommonestPayloadWins) {
    Rows rows;
    const UtcTime a = Utc(12, 0, 0.0);
    const std::string text = "CQ CQ DE SP9ABC SP9ABC JO90";
    const std::string misread = "CQ CQ DE SP9ABF SP9ABC JO90";  // slot 1 once with another payload
    rows.messages.AddBlock(a, *Block(Frame(0, text) + Frame(1, text) + Frame(1, misread) + Frame(1, text)));
    rows.messages.AddBlock(a, *Block(Frame(3, text)));
    rows.messages.Finish();
    ASSERT_EQ(rows.finished.size(), 1u);
    const MessageRow& row = rows.finished[0];
    EXPECT_EQ(row.Text(), "CQ CQ DE SP9ABC ________O90     ");
    EXPECT_TRUE(row.Filled(1));
    EXPECT_FALSE(row.Filled(2));
    EXPECT_EQ(row.slots, 4);
    EXPECT_EQ(row.frames, 5);
}

TEST(PeriodMessages, APingCountsInEachPeriodItCarriedFramesInWithItsStrongestBlockThere) {
    Rows rows;
    const std::string text = "G4XYZ PA3ABC 26 26";
    const UtcTime a = Utc(12, 0, 0.0), b = Utc(12, 0, 30.0);
    rows.messages.AddBlock(a, *Block(Frame(0, text), 14.5));
    rows.messages.AddBlock(a, *Block({}, 9.0));
    // The ping runs on past the boundary and carries a frame there too.
    rows.messages.AddBlock(b, *Block(Frame(1, text), 6.0));
    rows.messages.AddBlock(b, *Block({}, std::nullopt));
    // A ping that carried no frame is not counted; one that did is.
    rows.messages.AddBlock(b, *Block({}, 30.0));
    rows.messages.AddBlock(b, *Block({}, std::nullopt));
    rows.messages.AddBlock(b, *Block(Frame(0, text), 4.0));
    rows.messages.Finish();  // ends the ping in progress too
    ASSERT_EQ(rows.finished.size(), 2u);
    EXPECT_EQ(rows.finished[0].Text(), "G4XYZ PA");
    EXPECT_EQ(rows.finished[0].pings, 1);
    EXPECT_NEAR(rows.finished[0].strongestDb, 14.5, 1e-4);
    EXPECT_NEAR(rows.finished[0].longestPingSeconds, 2 * 2048.0 / 11025, 1e-9);
    EXPECT_EQ(rows.finished[1].Text(), "G4XYZ PA3ABC 26 ");
    EXPECT_EQ(rows.finished[1].pings, 2);
    EXPECT_NEAR(rows.finished[1].strongestDb, 6.0, 1e-4);  // not 14.5 of the earlier period
    EXPECT_GT(rows.updates, 0);
}

TEST(HoldsWord, FindsACallOnlyAsAWordOfItsOwn) {
    struct Case {
        const char* text;
        const char* call;
        bool held;
    };
    for (const Case c : {Case{"PA3ABC DE G4XYZ R26", "G4XYZ", true}, Case{"G4XYZ PA3ABC", "G4XYZ", true},
                         Case{"CQ G4XYZ/P", "G4XYZ", false}, Case{"CQ MG4XYZ", "G4XYZ", false},
                         Case{"________G4XYZ___", "G4XYZ", true}, Case{"CQ G4XYZ", "", false},
                         Case{"G4XY", "G4XYZ", false}}) {
        EXPECT_EQ(HoldsWord(c.text, c.call), c.held) << c.text << " / " << c.call;
    }
}

TEST(PeriodMessages, SaysWhichSlotsRestOnCopiesOfExpectedMessagesOnly) {
    Rows rows;
    const UtcTime a = Utc(12, 0, 0.0);
    const std::string text = "G4XYZ PA3ABC 26 26";
    // Frames 0 and 1 read on their own, 1 and 2 copied: the first block lists
    // the read ones, then the copies.
    Block first(Frame(0, text) + Frame(1, text) + Frame(1, text) + Frame(2, text));
    first.measures.firstExpected = 2;
    first.measures.expectedFrames = 2;
    rows.messages.AddBlock(a, *first);
    Block copied(Frame(2, text));
    copied.measures.expectedFrames = 1;
    rows.messages.AddBlock(a, *copied);
    rows.messages.Finish();
    ASSERT_EQ(rows.finished.size(), 1u);
    const MessageRow& row = rows.finished[0];
    EXPECT_EQ(row.expectedOnly, (std::array<bool, kMessageSlots>{false, false, true}));
    EXPECT_EQ(ExpectedOnlySlots(row), 1);

    // A frame of slot 2 read on its own in the period: no slot rests on copies only.
    Rows later;
    Block read(Frame(2, text));
    later.messages.AddBlock(a, *copied);
    later.messages.AddBlock(a, *read);
    later.messages.Finish();
    ASSERT_EQ(later.finished.size(), 1u);
    EXPECT_EQ(ExpectedOnlySlots(later.finished[0]), 0);
}

}  // namespace
}  // namespace quellmark
