/*
 * Checks that the header ring hands pointers back in the order they were pushed, refuses a push
 * when full and returns null when popped empty. The entries are addresses of headers in a local
 * array, so results are compared by pointer and not by content.
 */
#include <gtest/gtest.h>

#include <array>

#include "io/HeaderRing.h"

namespace quellmark {
namespace {

TEST(HeaderRing, KeepsQueueOrderAcrossTheWrapAndRefusesANinth) {
    std::array<AudioBufferHeader, 10> headers{};
    HeaderRing ring;
    // Nine entries pass through the ring in each round against a capacity of eight, so the next
    // round starts one slot further on and its entries wrap.
    for (std::size_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < HeaderRing::kCapacity; ++i) ASSERT_TRUE(ring.Push(&headers[(i + round) % 10]));
        EXPECT_TRUE(ring.Full());
        EXPECT_FALSE(ring.Push(&headers[9]));
        EXPECT_TRUE(ring.Contains(&headers[round % 10]));
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ring.Pop(), &headers[(i + round) % 10]);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ring.Pop(), &headers[(i + 5 + round) % 10]);
        EXPECT_TRUE(ring.Empty());
        EXPECT_EQ(ring.Pop(), nullptr);
        ring.Push(&headers[0]);  // leave the head somewhere else for the next round
        ring.Pop();
    }
}

TEST(HeaderRing, ContainsOnlyWhatIsQueued) {
    std::array<AudioBufferHeader, 3> headers{};
    HeaderRing ring;
    ring.Push(&headers[0]);
    ring.Push(&headers[1]);
    ring.Pop();
    EXPECT_FALSE(ring.Contains(&headers[0]));
    EXPECT_TRUE(ring.Contains(&headers[1]));
    EXPECT_FALSE(ring.Contains(&headers[2]));
    ring.Clear();
    EXPECT_FALSE(ring.Contains(&headers[1]));
    EXPECT_EQ(ring.Size(), 0u);
}

}  // namespace
}  // namespace quellmark
