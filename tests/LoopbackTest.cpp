/*
 * Feeds the transmitter's audio straight into the receiver and checks the text that comes out.
 * Transmit collects playback blocks behind two silent ones, and Receive hands them on one slot at
 * a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rx/Receiver.h"
#include "tests/RecordingViews.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

std::vector<std::int16_t> Transmit(const std::string& text, int blocks) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildFrames(text + std::string(kFramePadding, ' '));
    std::vector<std::int16_t> audio(2 * kBlockSize, 0);  // the two primed silent buffers
    std::vector<std::int16_t> block(kBlockSize);
    for (int b = 0; b < blocks; ++b) {
        tx->FillPlaybackBlock(block.data());
        audio.insert(audio.end(), block.begin(), block.end());
    }
    return audio;
}

void Receive(const std::vector<std::int16_t>& audio, Receiver& rx, RecordingViews& views) {
    // A remainder shorter than a slot is not processed.
    for (std::size_t start = 0; start + kBlockSize <= audio.size(); start += kBlockSize)
        rx.ProcessSlot(&audio[start], views);
}

TEST(Loopback, HelloWorldValidates) {
    auto rx = std::make_unique<Receiver>();
    RecordingViews views;
    Receive(Transmit("HELLO WORLD", 40), *rx, views);
    // The line is always ten slots of eight characters, so 11 letters leave 69 spaces.
    EXPECT_EQ(views.memo2, "HELLO WORLD" + std::string(69, ' '));
    // Memo5 takes frames whose slot is already filled, so this shows that the message came round
    // again.
    EXPECT_NE(views.memo5.find("HELLO WO\r\n"), std::string::npos);
    EXPECT_NE(views.memo1.find("HELLO WO"), std::string::npos);
}

}  // namespace
}  // namespace quellmark
