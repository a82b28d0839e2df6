#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "rx/enhanced/StandardFallback.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

// Runs the fallback over a clean transmission of two frames; the enhanced
// receiver is taken to read frames of `readSlot` in every block (-1: none).
// Returns how many frames of each slot were handed over.
std::map<int, int> HandedOver(int readSlot) {
    const auto audio = enhancedtest::Transmission("CQ DE DL1ABC", 40, 1000);
    auto fallback = std::make_unique<StandardFallback>();
    std::map<int, int> handed;
    for (std::size_t start = 0; start + kBlockSize <= audio.size(); start += kBlockSize) {
        fallback->ProcessSlot(&audio[start]);
        if (readSlot >= 0) {
            for (int i = 0; i < 4; ++i) fallback->EnhancedRead(readSlot);
        }
        fallback->Release([&](const ChosenFrame& frame) {
            EXPECT_EQ(std::string(frame.payload.data(), kPayloadLength), frame.slot == 0 ? "CQ DE DL" : "1ABC    ");
            ++handed[frame.slot];
        });
    }
    return handed;
}

TEST(EnhancedStandardFallback, HandsOverOnlyFramesTheEnhancedReceiverDidNotRead) {
    const auto none = HandedOver(-1);
    EXPECT_GT(none.count(0) ? none.at(0) : 0, 10);  // the standard chain reads the clean frames
    EXPECT_GT(none.count(1) ? none.at(1) : 0, 10);
    const auto slotOneRead = HandedOver(1);
    EXPECT_EQ(slotOneRead.count(0) ? slotOneRead.at(0) : 0, none.at(0));
    EXPECT_EQ(slotOneRead.count(1), 0u);
}

}  // namespace
}  // namespace quellmark
