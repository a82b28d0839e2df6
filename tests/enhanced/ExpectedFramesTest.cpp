#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "rx/enhanced/ExpectedFrames.h"
#include "rx/enhanced/FrameSearch.h"
#include "rx/enhanced/VotedSlots.h"
#include "station/operating/ExpectedTexts.h"
#include "tests/RecordingViews.h"
#include "tests/enhanced/EnhancedTestSupport.h"

namespace quellmark {
namespace {

using Llr = std::array<float, kEnhancedTones>;

// The frame stream a transmitter sends for `text`: one frame per eight
// characters (at least one), the last filled up with spaces; frames "0" to "9".
std::string StreamOf(const std::string& text) {
    std::string padded = text;
    padded.resize(std::max<std::size_t>(1, (text.size() + 7) / 8) * 8, ' ');
    std::string stream;
    for (std::size_t k = 0; k * 8 < padded.size() && k < 10; ++k) {
        std::string nine(1, static_cast<char>('0' + k));
        nine.append(padded, 8 * k, 8);
        stream.append(nine);
        stream.push_back(static_cast<char>(FrameCheck(reinterpret_cast<const std::uint8_t*>(nine.data()))));
    }
    return stream;
}

std::vector<int> Tones(const std::string& characters) {
    std::vector<int> tones;
    for (char c : characters) {
        if (c != ' ') {
            const CharCode code = *LookupByCharacter(static_cast<std::uint8_t>(c));
            for (int e = 0; e < code.count; ++e) tones.push_back(code.IsDash(e) ? kDashTone : kDotTone);
        }
        tones.push_back(kSeparatorTone);
    }
    return tones;
}

// Weak elements: the sent tone leads by `margin`, and every `every`-th
// element is misread (the next tone leads it by the same margin); elements
// listed in `even` are read with no preference at all.
std::vector<Llr> Weak(const std::vector<int>& tones, float margin, int every, const std::vector<int>& even = {}) {
    std::vector<Llr> out;
    for (int i = 0; i < static_cast<int>(tones.size()); ++i) {
        Llr llr{};
        const bool misread = every > 0 && i % every == every - 1;
        llr[misread ? (tones[i] + 1) % kEnhancedTones : tones[i]] = margin;
        for (int e : even)
            if (e == i) llr = {};
        out.push_back(llr);
    }
    return out;
}

std::vector<std::string> Copies(ExpectedFrames& copies, const std::vector<Llr>& elements) {
    std::vector<std::string> found;
    for (const Llr& llr : elements)
        if (const auto f = copies.Push(llr))
            found.push_back(std::to_string(f->slot) + ":" + std::string(f->payload.data(), kPayloadLength));
    return found;
}

std::vector<std::string> Blind(const std::vector<Llr>& elements) {
    FrameSearch search;
    std::vector<std::string> found;
    for (const Llr& llr : elements)
        if (const auto f = search.Push(llr, true, true))
            found.push_back(std::to_string(f->slot) + ":" + std::string(f->payload.data(), kPayloadLength));
    return found;
}

std::vector<std::string> Copies(ExpectedFrames& copies, const std::vector<Llr>& elements, const VotedSlots& line) {
    std::vector<std::string> found;
    for (const Llr& llr : elements)
        if (const auto f = copies.Push(llr, &line))
            found.push_back(std::to_string(f->slot) + ":" + std::string(f->payload.data(), kPayloadLength));
    return found;
}

// The first element of frame `frame` of `text`, counting the leading
// separator Repeated puts before the stream.
int FrameStart(const std::string& text, int frame) {
    return 1 + static_cast<int>(Tones(StreamOf(text).substr(0, static_cast<std::size_t>(frame) * kFrameLength)).size());
}

void Expect(ExpectedFrames& copies, const std::vector<std::string>& texts) {
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    copies.SetTexts(views);
}

// Three repetitions of `text`, the elements as `weak` makes them, and some
// unclear ones after, so that the last frame is decided too.
std::vector<Llr> Repeated(const std::string& text, float margin, int every, const std::vector<int>& even = {}) {
    const std::string stream = StreamOf(text);
    std::vector<int> tones = Tones(stream + stream + stream);
    tones.insert(tones.begin(), kSeparatorTone);
    std::vector<Llr> elements = Weak(tones, margin, every, even);
    elements.insert(elements.end(), 40, Llr{});
    return elements;
}

// The message line with `payload` read (not copied) in `slot`.
std::unique_ptr<VotedSlots> LineShowing(int slot, const char* payload) {
    auto line = std::make_unique<VotedSlots>();
    auto events = std::make_unique<LineEvents>();
    ChosenFrame read;
    read.slot = slot;
    std::memcpy(read.payload.data(), payload, kPayloadLength);
    line->AddFrame(read, 0, *events);
    return line;
}

TEST(EnhancedExpectedFrames, CopiesTheExpectedFramesFromElementsTooWeakToReadAlone) {
    const std::string sent = "PA3ABC G4XYZ 26 26";
    const std::vector<Llr> elements = Repeated(sent, 1.5f, 9);
    EXPECT_TRUE(Blind(elements).empty()) << "the fixture lies below what the frames read on their own reach";
    auto copies = std::make_unique<ExpectedFrames>();
    Expect(*copies, ExpectedPartnerTexts("PA3ABC", "G4XYZ"));
    // The line shows the first frame (read there once); the frames with the
    // report have rivals one element away (26 and 27, 36 ...) and are not
    // on the line: too weak to tell which, they are not copied.
    EXPECT_EQ(Copies(*copies, elements, *LineShowing(0, "PA3ABC G")), std::vector<std::string>(3, "0:PA3ABC G"));
    // Without the line, a call one character off ("PA3ABD", "PA3ABK") would
    // fit these elements as well: nothing is copied.
    auto alone = std::make_unique<ExpectedFrames>();
    Expect(*alone, ExpectedPartnerTexts("PA3ABC", "G4XYZ"));
    EXPECT_TRUE(Copies(*alone, elements).empty());
}

TEST(EnhancedExpectedFrames, RefusesACopyThatAnotherCandidateMatchesAlike) {
    // "CQ G4XYB" and "CQ G4XYP" differ in a letter and so in their check
    // characters (C and Q), each of the same length: with the elements of
    // those two unclear, and every other element clear, both calls score alike.
    const std::string sent = "CQ G4XYB";
    const std::string stream = StreamOf(sent);
    const int cycle = static_cast<int>(Tones(stream).size());
    const int z = 1 + static_cast<int>(Tones(stream.substr(0, 8)).size());  // after the leading separator
    const int through = 1 + static_cast<int>(Tones(stream.substr(0, 10)).size());  // the check's separator included
    std::vector<int> unclear;
    for (int r = 0; r < 3; ++r)
        for (int e = z; e < through; ++e) unclear.push_back(r * cycle + e);
    const std::vector<Llr> elements = Repeated(sent, 10.0f, 0, unclear);

    // With one partner expected, its call's last letter unclear: a call one
    // character off is not among the expected texts, but may be the one sent.
    auto one = std::make_unique<ExpectedFrames>();
    Expect(*one, ExpectedPartnerTexts("PA3ABC", "G4XYB"));
    const auto alone = Copies(*one, elements);
    EXPECT_EQ(std::count(alone.begin(), alone.end(), "0:CQ G4XYB"), 0) << "with one partner expected";

    auto two = std::make_unique<ExpectedFrames>();
    std::vector<std::string> texts = ExpectedPartnerTexts("PA3ABC", "G4XYB");
    const std::vector<std::string> others = ExpectedPartnerTexts("PA3ABC", "G4XYP");
    texts.insert(texts.end(), others.begin(), others.end());
    Expect(*two, texts);
    const auto both = Copies(*two, elements);
    EXPECT_EQ(std::count(both.begin(), both.end(), "0:CQ G4XYB"), 0);
    EXPECT_EQ(std::count(both.begin(), both.end(), "0:CQ G4XYP"), 0);
    // With those elements clear too, B wins. A one-frame text: each copy
    // needs the next repetition after it, so the last of the three is not copied.
    auto clear = std::make_unique<ExpectedFrames>();
    Expect(*clear, texts);
    const auto all = Copies(*clear, Repeated(sent, 10.0f, 0));
    EXPECT_EQ(std::count(all.begin(), all.end(), "0:CQ G4XYB"), 2);
}

TEST(EnhancedExpectedFrames, CopiesNothingOfATextNotAmongTheExpected) {
    struct Case {
        const char* text;
        float margin;
    };
    for (const Case& c : {Case{"OK1ABC DL2XY 27 27", 1.5f}, Case{"OK1ABC DL2XY 27 27", 12.0f},
                          Case{"PA3ABC G4XYA 26 26", 12.0f}, Case{"CQ DL2XY", 3.0f},
                          // The partner's call one character off, elements too weak to refute it.
                          Case{"73 G4XYY", 3.0f}, Case{"PA3ABC G4XYY R26 R26", 3.0f},
                          Case{"RRRR RRRR G4XYY", 2.0f}}) {
        auto copies = std::make_unique<ExpectedFrames>();
        Expect(*copies, ExpectedPartnerTexts("PA3ABC", "G4XYZ", "IO91"));
        // Only a frame the sent text shares with an expected one may be copied.
        const std::string stream = StreamOf(c.text);
        for (const std::string& f : Copies(*copies, Repeated(c.text, c.margin, 0))) {
            std::string frame = f;
            frame.erase(1, 1);  // "slot:payload" as sent, without its check
            bool sent = false;
            for (std::size_t at = 0; at < stream.size(); at += kFrameLength)
                sent = sent || stream.compare(at, kFrameLength - 1, frame) == 0;
            EXPECT_TRUE(sent) << c.text << " at " << c.margin << ": " << f;
        }
    }
    ExpectedFrames none;
    EXPECT_TRUE(Copies(none, Repeated("PA3ABC G4XYZ 26 26", 3.0f, 0)).empty()) << "no texts, no copies";
}

TEST(EnhancedExpectedFrames, CopiesNothingFromNoise) {
    auto copies = std::make_unique<ExpectedFrames>();
    Expect(*copies, ExpectedPartnerTexts("PA3ABC", "G4XYZ", "IO91"));
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    int found = 0;
    for (int i = 0; i < 200000; ++i) {  // ten minutes of elements
        Llr llr{noise(random), noise(random), noise(random)};
        if (copies->Push(llr)) ++found;
    }
    EXPECT_EQ(found, 0);
}

// A slot filled by copies alone does not back them: only a frame read on
// its own or the combined reading makes the line's payload count for (or
// against) later copies, so copies cannot hold up a payload among themselves.
TEST(EnhancedExpectedFrames, CopiesDoNotBackTheLine) {
    auto slots = std::make_unique<VotedSlots>();
    auto events = std::make_unique<LineEvents>();
    ChosenFrame copy;
    copy.slot = 2;
    std::memcpy(copy.payload.data(), "JO22    ", kPayloadLength);
    copy.expected = true;
    slots->AddFrame(copy, 100, *events);
    EXPECT_TRUE(slots->Received(2));
    EXPECT_FALSE(slots->Backed(2));
    ChosenFrame read = copy;
    read.expected = false;
    slots->AddFrame(read, 200, *events);
    EXPECT_TRUE(slots->Backed(2));

    auto combined = std::make_unique<VotedSlots>();
    combined->AddFrame(copy, 100, *events);
    combined->SetCombined(read, 150, *events);
    EXPECT_TRUE(combined->Backed(2));
}

// Strong elements (each tone leading by 12) with one element of the first
// frame misread in every repetition: a misread as sure as the rest is
// another text, one far less sure than the rest is noise on the right one.
TEST(EnhancedExpectedFrames, ASureContradictionRefutesInProportionToTheSignal) {
    const std::string sent = "PA3ABC G4XYZ 26 26";
    const int cycle = static_cast<int>(Tones(StreamOf(sent)).size());
    const int inside = FrameStart(sent, 0) + 3;  // an element of the index "0"
    const auto copiesOfFirst = [&](float misreadBy) {
        std::vector<Llr> elements = Repeated(sent, 12.0f, 0);
        for (int r = 0; r < 3; ++r) {
            Llr& llr = elements[static_cast<std::size_t>(r * cycle + inside)];
            const int sentTone = static_cast<int>(std::max_element(llr.begin(), llr.end()) - llr.begin());
            llr = {};
            llr[(sentTone + 1) % kEnhancedTones] = misreadBy;
        }
        auto copies = std::make_unique<ExpectedFrames>();
        Expect(*copies, ExpectedPartnerTexts("PA3ABC", "G4XYZ"));
        const auto found = Copies(*copies, elements);
        return std::count(found.begin(), found.end(), "0:PA3ABC G");
    };
    EXPECT_EQ(copiesOfFirst(0.0f), 3) << "an unclear element refutes nothing";
    EXPECT_EQ(copiesOfFirst(6.0f), 3) << "misread by half the lead of the rest";
    EXPECT_EQ(copiesOfFirst(12.0f), 0) << "misread as surely as the rest";
}

// Elements too weak for a copy on their own evidence are copied where the
// line shows that payload in that slot, read there; a copy of another
// payload there is not helped.
TEST(EnhancedExpectedFrames, AWeakCopyOfWhatTheLineShowsIsTaken) {
    const std::string sent = "PA3ABC G4XYZ 26 26";
    const std::vector<Llr> elements = Repeated(sent, 0.6f, 9);
    const auto count = [](const std::vector<std::string>& found) {
        return std::count(found.begin(), found.end(), "0:PA3ABC G");
    };
    auto alone = std::make_unique<ExpectedFrames>();
    Expect(*alone, ExpectedPartnerTexts("PA3ABC", "G4XYZ"));
    EXPECT_EQ(count(Copies(*alone, elements)), 0) << "the fixture lies below the copies' own limit";

    const auto shown = LineShowing(0, "PA3ABC G");
    auto helped = std::make_unique<ExpectedFrames>();
    Expect(*helped, ExpectedPartnerTexts("PA3ABC", "G4XYZ"));
    EXPECT_GT(count(Copies(*helped, elements, *shown)), 0);

    const auto other = LineShowing(0, "PA3ABD G");
    auto refused = std::make_unique<ExpectedFrames>();
    Expect(*refused, ExpectedPartnerTexts("PA3ABC", "G4XYZ"));
    EXPECT_EQ(count(Copies(*refused, elements, *other)), 0);
}

}  // namespace
}  // namespace quellmark
