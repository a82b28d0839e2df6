#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "rx/Receiver.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

using enhancedtest::Receive;
using enhancedtest::Transmission;

const std::string kText = "CQ DE DL1ABC QUELLMARK TEST";  // four frames
const std::string kLine = kText + std::string(80 - kText.size(), ' ');

// A clean transmission decodes completely whenever it starts: at each of the
// 32 samples of an element and at several places in the capture block. The
// standard receiver, which fixes its grid once per carrier, loses some of
// these starts; they are listed in the test's output.
TEST(EnhancedStartTiming, EveryStartDecodesCompletely) {
    const int blockOffsets[] = {0, 11 * 32, 27 * 32, 50 * 32};
    std::string standardLost;
    for (int blockOffset : blockOffsets)
        for (int sample = 0; sample < 32; ++sample) {
            const int lead = 4096 + blockOffset + sample;
            const auto audio = Transmission(kText, 20, lead);
            auto enhanced = std::make_unique<EnhancedReceiver>();
            RecordingViews views;
            Receive(audio, *enhanced, views);
            EXPECT_EQ(views.memo2, kLine) << "start " << lead;

            auto standard = std::make_unique<Receiver>();
            RecordingViews standardViews;
            Receive(audio, *standard, standardViews);
            if (standardViews.memo2 != kLine) standardLost.append(1, ' ').append(std::to_string(lead));
        }
    ::testing::Test::RecordProperty("standard_receiver_lost_starts", standardLost);
    std::cout << "starts (samples of lead) the standard receiver does not decode completely:" << standardLost << '\n';
}

}  // namespace
}  // namespace quellmark
