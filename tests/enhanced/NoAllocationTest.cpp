// Counts the heap allocations made while the enhanced receiver decodes, with
// the global operator new replaced for this test program only
// (CountingAllocator.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rx/DiscardingViews.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tests/enhanced/CountingAllocator.h"
#include "tests/enhanced/OffAir.h"

namespace quellmark {
namespace {


// Decoding allocates nothing, block after block: with the frequency search
// moving the filters, a carrier notched and clicks blanked.
TEST(EnhancedNoAllocation, NoBlockAllocates) {
    const enhancedtest::Interference extra{1000.0, 10.0, 5.0, 20.0};
    const auto audio = enhancedtest::OffAir("CQ DE DL1ABC QUELLMARK TEST", 40, 280.0, 3.0, 6, extra);
    auto rx = std::make_unique<EnhancedReceiver>();
    rx->SetFrequencyTolerance(400);
    DiscardingViews views;  // keeps nothing: only the receiver could allocate
    std::vector<std::int16_t> slot(kBlockSize);
    long during = 0;
    for (std::size_t start = 0; start + kBlockSize <= audio.size(); start += kBlockSize) {
        std::copy_n(audio.begin() + static_cast<long>(start), kBlockSize, slot.begin());
        const long before = testing::AllocationCount();
        rx->ProcessSlot(slot.data(), views);
        during += testing::AllocationCount() - before;
    }
    EXPECT_EQ(during, 0);
    EXPECT_EQ(rx->Carriers().Carriers(), 1);          // the notch ran
    EXPECT_NEAR(rx->FrequencyOffsetHz(), 280.0, 2.0);  // the search moved the filters
    EXPECT_NE(rx->Message().line[0], ' ');             // and the signal was read
}

}  // namespace
}  // namespace quellmark
