#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"
#include "rx/enhanced/FrameSearch.h"
#include "rx/enhanced/VotedSlots.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

std::string WithCheck(std::string nine) {
    return nine + static_cast<char>(FrameCheck(reinterpret_cast<const std::uint8_t*>(nine.data())));
}

// The tones of `text` as sent: each character's dashes and dots and its
// separator, a space a separator alone.
std::vector<int> Tones(const std::string& text) {
    std::vector<int> tones;
    for (char c : text) {
        if (c != ' ') {
            const CharCode code = *LookupByCharacter(static_cast<std::uint8_t>(c));
            for (int e = 0; e < code.count; ++e) tones.push_back(code.IsDash(e) ? kDashTone : kDotTone);
        }
        tones.push_back(kSeparatorTone);
    }
    return tones;
}

// How one element is received: `read` wins over the tone sent by `margin`
// (the sent tone stays second); by default the sent tone wins clearly.
struct Misread {
    int at;
    int read;
    float margin;
};

using Llr = std::array<float, kEnhancedTones>;

// Feeds the elements, each sent tone winning by `clear` unless misread, then
// `after` as they come; returns the frames found, as "slot:payload".
std::vector<std::string> Search(const std::vector<int>& tones, const std::vector<Misread>& misreads,
                                bool alternatives = true, bool rivals = true, float clear = 12.0f,
                                const std::vector<Llr>& after = {}, const VotedSlots* line = nullptr) {
    FrameSearch search;
    std::vector<std::string> found;
    // A frame follows the separator that closed the character before it.
    std::array<float, kEnhancedTones> before{};
    before[kSeparatorTone] = 12.0f;
    search.Push(before, alternatives, rivals);
    for (int i = 0; i < static_cast<int>(tones.size()); ++i) {
        std::array<float, kEnhancedTones> llr{};
        llr[tones[i]] = clear;
        for (const Misread& m : misreads)
            if (m.at == i) {
                llr = {};
                llr[tones[i]] = 1.0f;
                llr[m.read] = 1.0f + m.margin;
            }
        if (const auto frame = search.Push(llr, alternatives, rivals, line))
            found.push_back(std::to_string(frame->slot) + ":" + std::string(frame->payload.data(), kPayloadLength));
    }
    for (const Llr& llr : after)
        if (const auto frame = search.Push(llr, alternatives, rivals, line))
            found.push_back(std::to_string(frame->slot) + ":" + std::string(frame->payload.data(), kPayloadLength));
    return found;
}

// Elements received clearly as `tones`.
std::vector<Llr> Clear(const std::vector<int>& tones) {
    std::vector<Llr> out;
    for (int tone : tones) {
        Llr llr{};
        llr[tone] = 12.0f;
        out.push_back(llr);
    }
    return out;
}

// Elements of noise only: every tone about as likely, the first ahead by `margin`.
std::vector<Llr> Unclear(const std::vector<int>& tones, float margin) {
    std::vector<Llr> out;
    for (int tone : tones) {
        Llr llr{};
        llr[tone] = margin;
        out.push_back(llr);
    }
    return out;
}

std::vector<Llr> Joined(std::vector<Llr> a, const std::vector<Llr>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kFrame = WithCheck("3HELLO  X");
const std::string kStream = kFrame + WithCheck("4WORLD  Y") + WithCheck("0AGAIN  Z");
const std::vector<int> kTones = Tones(kStream);

// Where the n-th element of character `c` of the stream lies.
int ElementOf(int c, int n) { return static_cast<int>(Tones(kStream.substr(0, c)).size()) + n; }

TEST(EnhancedFrameSearch, TurnsTheLeastCertainElementsUntilTheCheckConfirms) {
    const std::vector<std::string> all = {"3:HELLO  X", "4:WORLD  Y"};
    struct Case {
        const char* name;
        std::vector<Misread> misreads;
        std::vector<std::string> found;  // with alternatives
        std::vector<std::string> plainFound;  // plain reading only
    };
    const int afterH = ElementOf(1, 4);  // the separator closing "H" (....)
    const int firstE = ElementOf(2, 0);
    const int inL = ElementOf(3, 1);    // "L" is .-..
    const Case cases[] = {
        {"clean", {}, all, all},
        {"a separator read as a dot joins two characters", {{afterH, kDotTone, 0.5f}}, all, {"4:WORLD  Y"}},
        {"a dot read as a separator splits one", {{inL, kSeparatorTone, 0.5f}}, all, {"4:WORLD  Y"}},
        {"a dot read as a dash", {{firstE, kDashTone, 0.5f}}, all, {"4:WORLD  Y"}},
        {"two weak misreads are too likely to leave a check by accident",
         {{firstE, kDashTone, 0.1f}, {afterH, kDotTone, 0.1f}}, {"4:WORLD  Y"}, {"4:WORLD  Y"}},
        {"two clear misreads are never turned back",
         {{firstE, kDashTone, 8.0f}, {afterH, kDotTone, 8.0f}}, {"4:WORLD  Y"}, {"4:WORLD  Y"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Search(kTones, c.misreads), c.found) << c.name;
        EXPECT_EQ(Search(kTones, c.misreads, false), c.plainFound) << c.name;
    }
}

TEST(EnhancedFrameSearch, NeverPlacesAFrameTheCheckDoesNotConfirm) {
    std::string broken = kStream;
    broken[9] = broken[9] == 'A' ? 'B' : 'A';  // the first frame's check character
    EXPECT_EQ(Search(Tones(broken), {}), std::vector<std::string>{"4:WORLD  Y"});
}

// Frames found in elements fed as they are, as "slot:payload".
std::vector<std::string> Found(const std::vector<Llr>& elements) {
    FrameSearch search;
    std::vector<std::string> found;
    for (const Llr& llr : elements)
        if (const auto frame = search.Push(llr, true, true))
            found.push_back(std::to_string(frame->slot) + ":" + std::string(frame->payload.data(), kPayloadLength));
    return found;
}

TEST(EnhancedFrameSearch, NeverTurnsAnElementReadWithNearCertainty) {
    // A ping starts after the index of frame "3". From its payload digit
    // "5" on, ten characters check when the first dash of "M" is turned to
    // a dot ("A"), and "0" follows them: in a clear signal that one turned
    // element is still likelier than two misreads, yet ten characters that
    // do not check as read are no frame.
    const std::string stream = WithCheck("3KL5MNOPQ").substr(1) + WithCheck("4AL0ABCDE") + WithCheck("5FGHIJKLM");
    std::string turned = stream.substr(2, 9);
    turned[1] = 'A';
    ASSERT_EQ(WithCheck(turned).back(), stream[11]);
    // The separator before the ping's first character, then the stream,
    // every element held at about e^-30; the dash is the least certain
    // element, though held at about 1 in 9 million over a dot.
    std::vector<Llr> elements;
    for (const int tone : Tones(" " + stream)) {
        Llr llr{};
        llr[tone] = 30.0f;
        elements.push_back(llr);
    }
    const std::size_t dashOfM = Tones(" KL5").size();
    elements[dashOfM] = {16.0f, -5.0f, 0.0f};
    EXPECT_EQ(Found(elements), std::vector<std::string>{"4:AL0ABCDE"});
}

TEST(EnhancedFrameSearch, AFrameIsFollowedByTheNextIndexOrTheFirst) {
    // "3..." followed by "5...": the ten characters check, but frame 4 is missing.
    const std::string skipped = kFrame + WithCheck("5WORLD  Y") + WithCheck("0AGAIN  Z");
    EXPECT_EQ(Search(Tones(skipped), {}), std::vector<std::string>{"5:WORLD  Y"});
}

TEST(EnhancedFrameSearch, RefusesAFrameWhoseElementsAreTooUncertainThroughout) {
    // No element misread, but every one held with the same margin: a frame
    // of about fifty such elements likely holds two misreads, and then a
    // reading that checks may do so by accident.
    struct Case {
        float clear;
        std::vector<std::string> found;
    };
    const std::vector<std::string> all = {"3:HELLO  X", "4:WORLD  Y"};
    for (const Case& c : {Case{12.0f, all}, Case{4.5f, all}, Case{2.0f, {}}})
        EXPECT_EQ(Search(kTones, {}, true, true, c.clear), c.found) << "margin " << c.clear;
}

TEST(EnhancedFrameSearch, ALessLikelyReadingIsTakenOnlyWhenItRepeatsTheLine) {
    // Frame 3 too uncertain to stand on its own (two weak misreads, or every
    // element held loosely) is taken when the message line already shows its
    // payload in slot 3, and then only as a repeat; never when the line shows
    // another payload there (the other station may have changed its text).
    RecordingViews views;
    VotedSlots showing;
    VotedSlots showingOther;
    ChosenFrame shown;
    shown.slot = 3;
    std::copy_n("HELLO  X", kPayloadLength, shown.payload.begin());
    enhancedtest::AddShown(showing, shown, 0, views);
    std::copy_n("HELLO  Z", kPayloadLength, shown.payload.begin());
    enhancedtest::AddShown(showingOther, shown, 0, views);

    const std::vector<Misread> twoWeak = {{ElementOf(2, 0), kDashTone, 0.1f}, {ElementOf(1, 4), kDotTone, 0.1f}};
    struct Case {
        const char* name;
        std::vector<Misread> misreads;
        float clear;
        const VotedSlots* line;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"two weak misreads, the line shows the frame", twoWeak, 12.0f, &showing, {"3:HELLO  X", "4:WORLD  Y"}},
        {"two weak misreads, the line shows another payload", twoWeak, 12.0f, &showingOther, {"4:WORLD  Y"}},
        {"held loosely, the line shows the frame", {}, 2.0f, &showing, {"3:HELLO  X"}},
        {"held loosely, the line shows another payload", {}, 2.0f, &showingOther, {}},
        {"held too loosely even for a repeat", {}, 1.0f, &showing, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(kTones, c.misreads, true, true, c.clear, {}, c.line), c.found) << c.name;

    FrameSearch search;
    std::optional<ChosenFrame> repeat;
    for (const Llr& llr : Joined(Clear({kSeparatorTone}), Unclear(kTones, 2.0f)))
        if (const auto frame = search.Push(llr, true, true, &showing)) repeat = frame;
    ASSERT_TRUE(repeat.has_value());
    EXPECT_TRUE(repeat->repeat) << "marked, so that it lists as a duplicate but does not vote";
}

TEST(EnhancedFrameSearch, RefusesAFrameWhenAnotherReadingAlsoChecks) {
    // A dash of "A" read as a separator turns "1A" into "E ", and both
    // weigh the same in the check: with that dash misread fairly clearly the
    // plain reading checks, and so does the one with it turned back.
    const std::string stream = WithCheck("11ABC QUE") + WithCheck("2LLMARK T") + WithCheck("3EST     ");
    ASSERT_EQ(WithCheck("1E BC QUE").back(), stream[9]);
    const std::vector<int> tones = Tones(stream);
    const int dashOfA = static_cast<int>(Tones(stream.substr(0, 2)).size()) + 1;  // "A" is .-
    const std::vector<Misread> misread = {{dashOfA, kSeparatorTone, 4.0f}};
    const std::vector<std::string> clean = {"1:1ABC QUE", "2:LLMARK T"};
    EXPECT_EQ(Search(tones, {}), clean);
    EXPECT_EQ(Search(tones, misread), std::vector<std::string>{"2:LLMARK T"});
    EXPECT_EQ(Search(tones, misread, true, false), (std::vector<std::string>{"1:E BC QUE", "2:LLMARK T"}));
    // Misread by a small margin, the two readings are about as likely.
    EXPECT_EQ(Search(tones, {{dashOfA, kSeparatorTone, 0.2f}}), std::vector<std::string>{"2:LLMARK T"});
}

TEST(EnhancedFrameSearch, AFrameAtTheEndOfTheSignalIsTakenAsRead) {
    // Two frames, then what follows the second: its next index would be "0".
    const std::vector<int> two = Tones(kFrame + WithCheck("4WORLD  Y"));
    const std::vector<int> zero = Tones("0");  // five dashes and a separator
    const std::vector<int> fiveDashes(zero.begin(), zero.end() - 1);
    const std::vector<std::string> both = {"3:HELLO  X", "4:WORLD  Y"};
    const std::vector<std::string> first = {"3:HELLO  X"};
    struct Case {
        const char* name;
        std::vector<Llr> after;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"the next index follows", Clear(zero), both},
        {"the next index, its separator lost as the signal ends",
         Joined(Clear(fiveDashes), Unclear({kDashTone, kSeparatorTone}, 1.5f)), both},
        {"noise, the first element a fairly sure separator",
         Joined(Unclear({kSeparatorTone}, 1.0f),
                Unclear({kDotTone, kDashTone, kDotTone, kSeparatorTone, kDashTone, kSeparatorTone}, 0.3f)),
         both},
        {"noise without a separator for longer than a character",
         Joined(Unclear(std::vector<int>(9, kDashTone), 0.3f), Unclear({kSeparatorTone}, 0.3f)), both},
        // A clear signal goes on, but not with the next index: the ten
        // characters only happened to check.
        {"a clear character that is no index", Clear(Tones("K  E")), first},
        {"a clear space", Clear(Tones(" TEN")), first},
    };
    for (const Case& c : cases) EXPECT_EQ(Search(two, {}, true, true, 12.0f, c.after), c.found) << c.name;

    // Three elements of the second frame read right but unsurely: enough
    // doubt to need the next index after it.
    std::vector<Misread> unsure;
    for (const int at : {ElementOf(11, 0), ElementOf(12, 1), ElementOf(13, 0)})
        unsure.push_back({at, two[static_cast<std::size_t>(at)], 0.0f});
    EXPECT_EQ(Search(two, unsure, true, true, 12.0f, Clear(zero)), both);
    EXPECT_EQ(Search(two, unsure, true, true, 12.0f, Unclear(std::vector<int>(7, kSeparatorTone), 0.3f)), first);
}

TEST(EnhancedFrameSearch, AFrameWhoseIndexThePingCutTakesItFromTheNextIndex) {
    // A ping starts inside the index "3" (...--) of "3HELLO  X": noise, then
    // the signal from element `from` of the stream on.
    const std::vector<Llr> noise = Unclear({kDashTone, kDotTone, kSeparatorTone, kDotTone, kDashTone, kDotTone}, 0.3f);
    auto ping = [&](const std::vector<Llr>& before, int from) {
        const std::vector<Llr> all = Clear(kTones);
        return Joined(before, std::vector<Llr>(all.begin() + from, all.end()));
    };
    const std::vector<std::string> both = {"3:HELLO  X", "4:WORLD  Y"};
    const std::vector<std::string> second = {"4:WORLD  Y"};
    struct Case {
        const char* name;
        std::vector<Llr> elements;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"whole index", ping(noise, 0), both},
        {"the last two of its five elements", ping(noise, 3), both},
        {"its last element", ping(noise, 4), both},
        // The separator before the index lost in the ping's rise: the
        // plain reading sees no index, the cut one takes it whole.
        {"whole index, the separator before it noise", ping(Joined(noise, Unclear({kDashTone}, 0.3f)), 0), both},
        // Nothing of the index but its separator: any noise could end in a
        // separator, so that says nothing about where a frame starts.
        {"only its separator", ping(noise, 5), second},
        // Elements that are no ending of "3": the signal did not start in
        // an index.
        {"a dot where the index ends in dashes", Joined(noise, Joined(Clear({kDotTone}), ping({}, 5))), second},
        // A steady signal before the elements: a payload character
        // followed by a digit is no cut frame, however well it checks.
        {"a clear character before them", Joined(Clear(Tones("K")), ping({}, 3)), second},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.elements), c.found) << c.name;

    // The frame before "0" is the last of the message, and "0" does not
    // tell its index.
    const std::vector<Llr> last = Clear(Tones(WithCheck("4WORLD  Y") + WithCheck("0AGAIN  Z") + "1"));
    EXPECT_EQ(Found(Joined(noise, std::vector<Llr>(last.begin() + 3, last.end()))), std::vector<std::string>{"0:AGAIN  Z"});
}

}  // namespace
}  // namespace quellmark
