/*
 * Couples two stations through their fake audio devices and checks that text typed at one is
 * decoded and displayed at the other. Each round finishes one output block, ticks the sender,
 * feeds that block to the receiver and ticks it, so the two stay in lockstep without real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

// Two stations in one process: what one plays, the other records.
TEST(EndToEnd, HelloWorldTravelsFromOneStationToTheOther) {
    StationRig sender;
    StationRig receiver;
    sender.StartWithConfig("G4XYZ NONE");
    receiver.StartWithConfig("K1ABC NONE");
    sender.Type(TextView::Memo4, "hello world");
    sender->Button1Click();

    for (int block = 0; block < 40; ++block) {
        ASSERT_TRUE(sender.output.FinishNext());
        sender.Tick();
        // The fake keeps everything played so far; only the newest block is passed on.
        const std::vector<std::int16_t> played(sender.output.played.end() - kBlockSize, sender.output.played.end());
        ASSERT_TRUE(receiver.input.Complete(played));
        receiver.Tick();  // Timer3 hands the buffer off, Timer1 receives it
        ASSERT_EQ(receiver->Ring().writeCounter, static_cast<std::uint32_t>(block + 1));
        // Equal counters mean the block was also processed, not just stored.
        ASSERT_EQ(receiver->Ring().readCounter, receiver->Ring().writeCounter);
    }
    // 11 letters and 69 spaces make 80 characters, two for each of the 40 blocks, so a change in
    // the block count changes the padding.
    EXPECT_EQ(receiver.Text(TextView::Memo2), "HELLO WORLD" + std::string(69, ' '));
    EXPECT_NE(receiver.Text(TextView::Memo1).find("HELLO WO"), std::string::npos);
    EXPECT_GT(receiver.views.scrolls[0], 0);
    EXPECT_TRUE(receiver.views.indicators[0]) << "In Synch.";
    EXPECT_EQ(sender.Text(TextView::Memo2), "") << "the sender hears nothing of itself";
}

}  // namespace
}  // namespace quellmark
