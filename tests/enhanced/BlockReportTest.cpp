#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameCheck.h"
#include "rx/Receiver.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

using enhancedtest::Transmission;

// The block reports of a clean transmission carry what the ping list and the
// log read: the carrier test's sums (the same measure as the standard
// receiver's, from the same spectrum), every character shown in the received
// text, and each frame read in its block with its index digit and check.
TEST(EnhancedBlockReport, CarriesSumsCharactersAndFrames) {
    const std::string text = "CQ DE DL1ABC QUELLMARK TEST";
    const auto audio = Transmission(text, 12, 3 * kBlockSize + 100);
    auto enhanced = std::make_unique<EnhancedReceiver>();
    auto standard = std::make_unique<Receiver>();
    RecordingViews views, standardViews;
    std::string characters, frames;
    int carrierBlocks = 0;
    for (std::size_t start = 0; start + kBlockSize <= audio.size(); start += kBlockSize) {
        const BlockReport report = enhanced->ProcessSlot(&audio[start], views);
        const BlockReport reference = standard->ProcessSlot(&audio[start], standardViews);
        EXPECT_FLOAT_EQ(report.sums.dash, reference.sums.dash) << "block at " << start;
        EXPECT_FLOAT_EQ(report.sums.separator, reference.sums.separator) << "block at " << start;
        EXPECT_FLOAT_EQ(report.sums.dot, reference.sums.dot) << "block at " << start;
        EXPECT_FLOAT_EQ(report.sums.background, reference.sums.background) << "block at " << start;
        EXPECT_EQ(report.characters, static_cast<int>(report.text.size()));
        if (report.carrier) ++carrierBlocks;
        characters.append(report.text);
        frames.append(report.frames);
    }
    EXPECT_GT(carrierBlocks, 6);
    EXPECT_EQ(characters, views.memo1);
    EXPECT_NE(characters.find("CQ DE DL"), std::string::npos) << characters;

    ASSERT_EQ(frames.size() % kFrameLength, 0u);
    std::string slotsSeen(kMessageSlots, '.');
    for (std::size_t i = 0; i < frames.size(); i += kFrameLength) {
        const auto* frame = reinterpret_cast<const std::uint8_t*>(&frames[i]);
        ASSERT_GE(frame[0], '0');
        ASSERT_LE(frame[0], '3');
        EXPECT_EQ(FrameCheck(frame), frame[kFrameLength - 1]);
        const int slot = frame[0] - '0';
        EXPECT_EQ(frames.substr(i + 1, kPayloadLength), views.memo2.substr(slot * kPayloadLength, kPayloadLength));
        EXPECT_NE(characters.find(frames.substr(i, kFrameLength)), std::string::npos) << "a clean frame is read as sent";
        slotsSeen[slot] = 'x';
    }
    EXPECT_EQ(slotsSeen.substr(0, 4), "xxxx");
}

// Silence: no carrier, nothing read, and the sums say so.
TEST(EnhancedBlockReport, SilenceReportsNothing) {
    const std::vector<std::int16_t> silence(kBlockSize, 0);
    auto enhanced = std::make_unique<EnhancedReceiver>();
    RecordingViews views;
    for (int b = 0; b < 4; ++b) {
        const BlockReport report = enhanced->ProcessSlot(silence.data(), views);
        EXPECT_FALSE(report.carrier);
        EXPECT_TRUE(report.text.empty());
        EXPECT_TRUE(report.frames.empty());
        EXPECT_EQ(report.sums.dash, 0.0f);
        EXPECT_EQ(report.sums.background, 0.0f);
    }
}

}  // namespace
}  // namespace quellmark
