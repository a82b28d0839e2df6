/*
 * Feeds one station's transmitted audio into another and checks that the receiver can be switched
 * while running. Link moves the sound across block by block, so a test decides how much is heard
 * before and after each switch or clear. The receivers share the text views and the record of
 * filled slots, so after a switch frames already shown count as duplicates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::StationRig;

struct Link {
    StationRig sender;
    StationRig receiver;

    Link() {
        sender.StartWithConfig("G4XYZ NONE");
        receiver.StartWithConfig("K1ABC NONE");
        sender.Type(TextView::Memo4, "hello world");
        sender->Button1Click();
    }
    // Only the newest kBlockSize samples are handed over, since output.played keeps everything
    // sent so far. A failed ASSERT leaves this function but not the calling test.
    void Blocks(int count) {
        for (int block = 0; block < count; ++block) {
            ASSERT_TRUE(sender.output.FinishNext());
            sender.Tick();
            const std::vector<std::int16_t> played(sender.output.played.end() - kBlockSize,
                                                   sender.output.played.end());
            ASSERT_TRUE(receiver.input.Complete(played));
            receiver.Tick();
        }
    }
};

// Eleven letters and 69 spaces fill a line of 80.
const std::string kLine = std::string("HELLO WORLD").append(69, ' ');

TEST(StationReceiverChoice, StandardByDefaultAndSwitchingKeepsWhatTheViewsShow) {
    Link link;
    EXPECT_EQ(link.receiver->ReceiverInUse(), ReceiverChoice::Standard);
    link.Blocks(20);
    ASSERT_EQ(link.receiver.Text(TextView::Memo2), kLine);
    // Period() stays at 0 until the enhanced receiver has processed something, which makes it the
    // sign of which receiver is running.
    EXPECT_EQ(link.receiver->EnhancedRx().Period(), 0) << "the enhanced receiver has not run";

    link.receiver->SetReceiver(ReceiverChoice::Enhanced);
    const std::string crude = link.receiver.Text(TextView::Memo1);
    const std::string duplicates = link.receiver.Text(TextView::Memo5);
    EXPECT_EQ(link.receiver.Text(TextView::Memo2), kLine) << "switching clears nothing";
    link.Blocks(30);
    EXPECT_GT(link.receiver->EnhancedRx().Period(), 0) << "the enhanced receiver decodes from the next block";
    EXPECT_EQ(link.receiver.Text(TextView::Memo2), kLine);
    // The earlier text must still be the beginning of Memo1, so the newly chosen receiver appends
    // to it.
    EXPECT_EQ(link.receiver.Text(TextView::Memo1).substr(0, crude.size()), crude);
    EXPECT_GT(link.receiver.Text(TextView::Memo1).size(), crude.size());
    EXPECT_GT(link.receiver.Text(TextView::Memo5).size(), duplicates.size())
        << "the slots it took over were filled, so its frames are duplicates";

    link.receiver->SetReceiver(ReceiverChoice::Standard);
    const std::string moreDuplicates = link.receiver.Text(TextView::Memo5);
    link.Blocks(20);
    EXPECT_EQ(link.receiver.Text(TextView::Memo2), kLine);
    EXPECT_GT(link.receiver.Text(TextView::Memo5).size(), moreDuplicates.size());
}

TEST(StationReceiverChoice, ClearFreesTheEnhancedReceiversSlots) {
    Link link;
    link.receiver->SetReceiver(ReceiverChoice::Enhanced);
    link.Blocks(30);
    ASSERT_EQ(link.receiver.Text(TextView::Memo2), kLine);
    link.receiver->Button2Click();
    EXPECT_EQ(link.receiver.Text(TextView::Memo2), "");
    // The sender keeps repeating its text, so ten more blocks are enough to fill the emptied line.
    // Slots still marked as filled would turn those frames into duplicates and leave Memo2 empty.
    link.Blocks(10);
    EXPECT_EQ(link.receiver.Text(TextView::Memo2), kLine) << "the next frame shows the whole line again";
}

}  // namespace
}  // namespace quellmark
