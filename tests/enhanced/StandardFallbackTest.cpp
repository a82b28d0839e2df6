#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "rx/Receiver.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "rx/enhanced/StandardFallback.h"
#include "tests/RecordingViews.h"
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
            for (int i = 0; i < 4; ++i) fallback->EnhancedRead(readSlot, false);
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

ChosenFrame Frame(int slot, const std::string& payload) {
    ChosenFrame f;
    f.slot = slot;
    std::copy_n(payload.begin(), kPayloadLength, f.payload.begin());
    return f;
}

// Standard frames handed over for one slot, each `gap` blocks after the
// last, and how often each is placed. Slot 2 shows "RIGHT PL" at the start
// when `shown` is set.
struct PlacementCase {
    const char* name;
    bool shown;
    int gap;
    std::vector<std::string> payloads;
    std::vector<int> placed;
};

TEST(EnhancedStandardFallback, PlacesFramesTheLineAgreesWithOrTheStandardChainRepeated) {
    const int far = StandardFallback::kAgreeBlocks + 1;
    const std::vector<PlacementCase> cases = {
        {"repeat of the shown payload", true, 1, {"RIGHT PL", "RIGHT PL"}, {1, 1}},
        {"other payload where one is shown, even repeated", true, 1, {"WRONG PL", "WRONG PL"}, {0, 0}},
        {"unfilled slot, the same payload twice", false, 40, {"RIGHT PL", "RIGHT PL", "RIGHT PL"}, {0, 2, 1}},
        {"unfilled slot, a misread then the right payload twice", false, 1, {"WRONG PL", "RIGHT PL", "RIGHT PL"},
         {0, 0, 2}},
        {"unfilled slot, two misreads that differ", false, 1, {"WRONG PL", "WRONGER ", "WRONG PL"}, {0, 0, 0}},
        {"unfilled slot, the same payload too far apart", false, far, {"RIGHT PL", "RIGHT PL"}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fallback = std::make_unique<StandardFallback>();
        VotedSlots slots;
        RecordingViews views;
        if (c.shown) enhancedtest::AddShown(slots, Frame(2, "RIGHT PL"), 0, views);
        std::vector<int> placed;
        for (const auto& payload : c.payloads) {
            for (int b = 0; b < c.gap; ++b) fallback->Release([](const ChosenFrame&) {});
            const ChosenFrame frame = Frame(2, payload);
            const int n = fallback->Placements(frame, slots);
            for (int i = 0; i < n; ++i) enhancedtest::AddShown(slots, frame, 0, views);
            placed.push_back(n);
        }
        EXPECT_EQ(placed, c.placed);
    }
}

// A slot past the message's last frame never takes what the standard chain
// repeats there (its misreads can repeat when its timing slipped), until the
// enhanced receiver reads a frame past that last one: the message has grown.
TEST(EnhancedStandardFallback, NeverFillsASlotPastTheMessagesLastFrame) {
    auto fallback = std::make_unique<StandardFallback>();
    VotedSlots slots;
    RecordingViews views;
    auto offer = [&](int slot) {
        fallback->Release([](const ChosenFrame&) {});
        const ChosenFrame frame = Frame(slot, "GM226 R ");
        const int n = fallback->Placements(frame, slots);
        for (int i = 0; i < n; ++i) enhancedtest::AddShown(slots, frame, 0, views);
        return n;
    };
    fallback->EnhancedRead(2, true);  // frame "2" read followed by "0": three frames
    EXPECT_EQ(offer(6), 0);
    EXPECT_EQ(offer(6), 0);
    EXPECT_EQ(offer(6), 0);
    EXPECT_EQ(offer(1), 0);  // a slot of the message still fills as before
    EXPECT_EQ(offer(1), 2);
    fallback->EnhancedRead(7, false);  // the other station sends a longer text now
    EXPECT_EQ(offer(6), 0);
    EXPECT_EQ(offer(6), 2);
}

// A lone standard frame kept for an unfilled slot is placed once the enhanced
// receiver fills that slot with the same payload, and never for another one.
TEST(EnhancedStandardFallback, PlacesAKeptFrameOnceItsSlotShowsThePayload) {
    for (const std::string enhanced : {"RIGHT PL", "WRONG PL"}) {
        SCOPED_TRACE(enhanced);
        auto fallback = std::make_unique<StandardFallback>();
        VotedSlots slots;
        RecordingViews views;
        std::vector<std::string> placed;
        const auto place = [&](const ChosenFrame& f) { placed.emplace_back(f.payload.data(), kPayloadLength); };
        EXPECT_EQ(fallback->Placements(Frame(3, "RIGHT PL"), slots), 0);
        fallback->PlaceKept(slots, place);
        EXPECT_TRUE(placed.empty());
        enhancedtest::AddShown(slots, Frame(3, enhanced), 0, views);
        fallback->PlaceKept(slots, place);
        fallback->PlaceKept(slots, place);
        EXPECT_EQ(placed, enhanced == "RIGHT PL" ? std::vector<std::string>{"RIGHT PL"} : std::vector<std::string>{});
    }
}

// With the enhanced receiver reading nothing, a clean transmission fills the
// line from the standard chain alone, each slot from its second frame on.
TEST(EnhancedStandardFallback, FillsSlotsTheEnhancedReceiverNeverFilled) {
    const auto audio = enhancedtest::Transmission("CQ DE DL1ABC", 40, 1000);
    auto fallback = std::make_unique<StandardFallback>();
    VotedSlots slots;
    RecordingViews views;
    std::map<int, int> handed, placed;
    for (std::size_t start = 0; start + kBlockSize <= audio.size(); start += kBlockSize) {
        fallback->ProcessSlot(&audio[start]);
        fallback->Release([&](const ChosenFrame& frame) {
            ++handed[frame.slot];
            const int n = fallback->Placements(frame, slots);
            placed[frame.slot] += n;
            for (int i = 0; i < n; ++i) enhancedtest::AddShown(slots, frame, 0, views);
        });
    }
    EXPECT_EQ(std::string(slots.Line().data(), 16), "CQ DE DL1ABC    ");
    EXPECT_EQ(placed[0], handed[0]);
    EXPECT_EQ(placed[1], handed[1]);
    EXPECT_GT(placed[1], 2);
}

// Frames a receiver validated: the filled slots of the line and the duplicates.
int Validated(const RecordingViews& views) {
    int frames = 0;
    for (std::size_t at = 0; at + kPayloadLength <= views.memo2.size(); at += kPayloadLength)
        if (views.memo2.compare(at, kPayloadLength, std::string(kPayloadLength, ' ')) != 0) ++frames;
    for (std::size_t at = views.memo5.find("\r\n"); at != std::string::npos; at = views.memo5.find("\r\n", at + 1))
        ++frames;
    return frames;
}

// A recording that ends just after a frame: the standard chain validates that
// frame in the last block, while the enhanced receiver's own reading of it
// would come a block later and the fallback holds the standard one for that
// reading. Once the input is finished, the enhanced receiver has every frame
// the standard receiver has, wherever the recording is cut.
TEST(EnhancedStandardFallback, PlacesTheFramesStillHeldWhenTheInputEnds) {
    const auto audio = enhancedtest::Transmission("CQ DE DL1ABC", 16, 1000);
    int cutAfterFrames = 0;
    for (int blocks = 8; blocks <= 12; ++blocks) {
        for (const int part : {0, kBlockSize / 4, kBlockSize / 2, 3 * kBlockSize / 4}) {
            const std::size_t length = static_cast<std::size_t>(blocks * kBlockSize + part);
            SCOPED_TRACE(length);
            const std::vector<std::int16_t> cut(audio.begin(), audio.begin() + static_cast<long>(length));
            auto standard = std::make_unique<Receiver>();
            auto enhanced = std::make_unique<EnhancedReceiver>();
            RecordingViews standardViews, enhancedViews;
            enhancedtest::Receive(cut, *standard, standardViews);
            enhancedtest::Receive(cut, *enhanced, enhancedViews);
            const int beforeFinish = Validated(enhancedViews);
            enhanced->FinishInput(enhancedViews);
            EXPECT_GE(Validated(enhancedViews), Validated(standardViews));
            EXPECT_EQ(enhancedViews.memo2.substr(0, 16), "CQ DE DL1ABC    ");
            if (beforeFinish < Validated(standardViews)) ++cutAfterFrames;
        }
    }
    // Some of the cuts come just after a frame the enhanced receiver has not read.
    EXPECT_GT(cutAfterFrames, 0);
}

}  // namespace
}  // namespace quellmark
