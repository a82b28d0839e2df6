/*
 * Checks the two steps that lead from ten read characters to text on the message line. The first
 * tests give ChooseFrame hand-built windows with set doubts and a following character, and look at
 * whether a frame comes out. The later ones skip that step: they build frames directly and feed
 * them to VotedSlots with rising times. The outcome is read from the recorded views, where memo2
 * holds the line of ten eight-character slots and memo5 lists later frames. Each voting test has
 * its own slots and views, so no votes carry over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/FrameCheck.h"
#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/VotedSlots.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

// FrameCheck gets a pointer without a length, so `nine` must really hold an index digit and eight
// payload characters, padded with spaces.
std::string WithCheck(std::string nine) {
    return nine + static_cast<char>(FrameCheck(reinterpret_cast<const std::uint8_t*>(nine.data())));
}

// Ten characters each read with the given doubt; `alternativeAt` gets an
// alternative reading `alternative` with doubt `alternativeDoubt`.
std::array<ReadCharacter, kFrameLength> Window(const std::string& ten, float doubt, int alternativeAt = -1,
                                               char alternative = 0, float alternativeDoubt = 0.0f) {
    std::array<ReadCharacter, kFrameLength> w{};
    for (int i = 0; i < kFrameLength; ++i) w[i] = {ten[i], 0, doubt, 0.0f};
    if (alternativeAt >= 0) w[alternativeAt] = {ten[alternativeAt], alternative, doubt, alternativeDoubt};
    return w;
}

// The index after slot 3, read almost surely, so that only the window decides in the test below.
const ReadCharacter kNextIndex{'4', 0, 0.01f, 0.0f};

TEST(EnhancedFrameChoice, CheckAndDoubtDecide) {
    const std::string good = WithCheck("3HELLO   ");
    // The check character stays the one computed for the E, so this window checks again only if
    // the alternative puts the E back.
    std::string misread = good;
    misread[2] = 'I';  // E (.) read as I (..)
    std::string notDigit = good;
    notDigit[0] = 'A';
    std::string unreadable = good;
    unreadable[4] = kNoCharacter;
    struct Case {
        const char* name;
        std::array<ReadCharacter, kFrameLength> window;
        bool placed;
    };
    // Against the limit of 0.5, ten doubts of 0.01 add up to 0.1, but ten of 0.06 to 0.6. Taking
    // the alternative at 0.3 makes 9 * 0.01 + 0.3 = 0.39; at 0.6 it exceeds the limit by itself.
    // The last two windows carry no doubt, so doubt cannot be what refuses them.
    const Case cases[] = {
        {"plain reading checks", Window(good, 0.01f), true},
        {"plain reading too doubtful", Window(good, 0.06f), false},
        {"alternative repairs it", Window(misread, 0.01f, 2, 'E', 0.3f), true},
        {"alternative too costly", Window(misread, 0.01f, 2, 'E', 0.6f), false},
        {"no alternative", Window(misread, 0.01f), false},
        {"index not a digit", Window(notDigit, 0.0f), false},
        {"unreadable character", Window(unreadable, 0.0f), false},
    };
    for (const Case& c : cases) {
        const auto frame = ChooseFrame(c.window, kNextIndex, 0.5f);
        ASSERT_EQ(frame.has_value(), c.placed) << c.name;
        if (!frame) continue;
        EXPECT_EQ(frame->slot, 3) << c.name;
        EXPECT_EQ(std::string(frame->payload.data(), 8), "HELLO   ") << c.name;
    }
}

TEST(EnhancedFrameChoice, AFrameIsFollowedByTheNextIndex) {
    const auto window = Window(WithCheck("3HELLO   "), 0.01f);
    struct Case { const char* name; ReadCharacter next; bool placed; };
    // The window is the same throughout and checks with a total doubt of 0.1, so only the
    // following character decides. After index 3 that may be 4, or 0 where the message starts
    // again. A K with doubt 0.9 is too uncertain to speak against the frame.
    const Case cases[] = {
        {"next frame's index", {'4', 0, 0.01f, 0.0f}, true},
        {"a letter read clearly: ten characters straddling two frames", {'K', 0, 0.01f, 0.0f}, false},
        {"a letter that may be the next index", {'K', '4', 0.01f, 0.3f}, true},
        {"the first frame's index", {'0', 0, 0.01f, 0.0f}, true},
        {"a payload digit after ten characters that happen to check", {'7', 0, 0.01f, 0.0f}, false},
        {"a letter that may be a payload digit", {'K', '7', 0.01f, 0.3f}, false},
        {"a letter that is hardly the next index", {'K', '4', 0.01f, 0.9f}, false},
        {"an unreadable character (the ping ended)", {'K', 0, 0.9f, 0.0f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseFrame(window, c.next, 0.5f).has_value(), c.placed) << c.name;
}

// Copies kPayloadLength bytes whatever the text's length, so callers pad short words with spaces.
ChosenFrame Frame(int slot, const char* payload) {
    ChosenFrame f;
    f.slot = slot;
    std::memcpy(f.payload.data(), payload, kPayloadLength);
    return f;
}

// Slot 2, for example, is characters 16 to 23 of the line. A line shorter than 8 * slot makes
// substr throw, so a frame must have been shown first.
std::string SlotText(const RecordingViews& views, int slot) { return views.memo2.substr(8 * slot, 8); }

TEST(EnhancedVotedSlots, OneWrongReadingDoesNotReplaceARightOne) {
    VotedSlots slots;
    RecordingViews views;
    enhancedtest::AddShown(slots, Frame(2, "RIGHT   "), 0, views);
    enhancedtest::AddShown(slots, Frame(2, "RIGHT   "), 100, views);
    enhancedtest::AddShown(slots, Frame(2, "WRONG   "), 200, views);
    EXPECT_EQ(SlotText(views, 2), "RIGHT   ");
    EXPECT_EQ(views.memo5, "RIGHT   \r\nWRONG   \r\n") << "later frames list as duplicates, as in the standard receiver";
}

TEST(EnhancedVotedSlots, ARepeatListsAsADuplicateButDoesNotVote) {
    // A frame taken only because it repeats the line cannot keep a wrong
    // slot in place against readings that stand on their own.
    VotedSlots slots;
    RecordingViews views;
    enhancedtest::AddShown(slots, Frame(2, "WRONG   "), 0, views);
    ChosenFrame repeat = Frame(2, "WRONG   ");
    repeat.repeat = true;
    // If these three voted, WRONG would have four votes and the two RIGHT readings below could not
    // replace it. As they do not, it is two against one.
    for (int i = 1; i <= 3; ++i) enhancedtest::AddShown(slots, repeat, i, views);
    EXPECT_EQ(views.memo5, "WRONG   \r\nWRONG   \r\nWRONG   \r\n");
    enhancedtest::AddShown(slots, Frame(2, "RIGHT   "), 10, views);
    enhancedtest::AddShown(slots, Frame(2, "RIGHT   "), 11, views);
    EXPECT_EQ(SlotText(views, 2), "RIGHT   ");
}

TEST(EnhancedVotedSlots, CombinedReadingOutweighsSingleFrames) {
    VotedSlots slots;
    RecordingViews views;
    enhancedtest::AddShown(slots, Frame(0, "WRONG   "), 0, views);
    EXPECT_EQ(SlotText(views, 0), "WRONG   ") << "the first reading fills an empty slot";
    enhancedtest::SetCombinedShown(slots, Frame(0, "RIGHT   "), 10, views);
    EXPECT_EQ(SlotText(views, 0), "RIGHT   ");
    // Now two single readings stand against one combined reading, and the combined one still holds
    // the slot.
    enhancedtest::AddShown(slots, Frame(0, "WRONG   "), 20, views);
    EXPECT_EQ(SlotText(views, 0), "RIGHT   ");
}

TEST(EnhancedVotedSlots, ChangedMessageWinsWithinOneSpan) {
    VotedSlots slots;
    RecordingViews views;
    constexpr std::int64_t kSecond = 11025 / 32;
    // Twenty old readings, half a second apart, fill the ten seconds before the text changes.
    for (int i = 0; i < 20; ++i) enhancedtest::AddShown(slots, Frame(1, "OLD TEXT"), i * kSecond / 2, views);
    std::int64_t now = 10 * kSecond;
    int newFrames = 0;
    // The time limit ends the loop if the new text never wins; the comparison after it then fails
    // instead of the test hanging.
    while (SlotText(views, 1) != "NEW TEXT" && now < 40 * kSecond) {
        enhancedtest::AddShown(slots, Frame(1, "NEW TEXT"), now, views);
        ++newFrames;
        now += kSecond;
    }
    EXPECT_EQ(SlotText(views, 1), "NEW TEXT");
    EXPECT_LE(now, 10 * kSecond + 30 * kSecond) << "within the 30 s span";
    EXPECT_GT(newFrames, 1) << "one new reading alone does not replace the old text";
}

TEST(EnhancedVotedSlots, ResetAndClearAsTheStandardReceiver) {
    VotedSlots slots;
    RecordingViews views;
    enhancedtest::AddShown(slots, Frame(0, "FIRST   "), 0, views);
    slots.ClearSlotFlags();
    enhancedtest::AddShown(slots, Frame(1, "SECOND  "), 1, views);
    EXPECT_EQ(views.memo2, std::string("FIRST   SECOND  ").append(64, ' ')) << "Clear keeps the line's text";
    slots.Reset();
    // Reset is given no views, so the line is looked at only after another frame has been shown.
    // Slot 0 is then blank, where ClearSlotFlags had left FIRST in place.
    enhancedtest::AddShown(slots, Frame(1, "SECOND  "), 2, views);
    EXPECT_EQ(views.memo2, std::string("        SECOND  ").append(64, ' ')) << "a reset empties the line";
}

}  // namespace
}  // namespace quellmark
