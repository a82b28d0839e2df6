#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"
#include "rx/FrameValidator.h"
#include "rx/enhanced/CharacterAssembler.h"
#include "rx/enhanced/FrameChooser.h"

namespace quellmark {

class VotedSlots;

// Copies of expected messages. Once a contact has started, the other
// station sends one of a handful of known texts (its calls, a report, rogers,
// 73). Given those texts, the element stream is scored against the tone
// pattern of each of their frames followed by the frame that follows it in
// its text: a frame known in advance needs no check character to tell it
// from a misreading, only enough evidence that it, and no other expected
// frame, was sent. The frame after it is part of that evidence: a text of
// another station may resemble one frame (a call of the same shape), hardly
// two in a row.
//
// Input: the candidate texts (SetTexts, on a change only); every element's
// log-likelihoods (Push). Output: a frame (marked `expected`) when, kWindow
// elements after its successor ended, its pair scores at least kMinScore over
// noise (the log-likelihood ratio of its tones against tones at random;
// kShownMinScore for the payload the line shows),
// leads every pair that would copy another frame ending up to kWindow
// elements either side by kMinLead, and no element of the pair is
// contradicted by a sure decision (ContradictionLimit); one the line does
// not show also leads its frame with one character changed by kNearLead.
// Nothing is allocated per element; SetTexts fills fixed arrays.
class ExpectedFrames {
public:
    static constexpr int kMostTexts = 256;
    static constexpr int kMostFrames = 512;
    static constexpr int kMostPairs = 2 * kMostFrames;
    // Ten characters of at most six elements and a separator.
    static constexpr int kLongestFrame = 10 * 7;
    // Natural logs.
    static constexpr float kMinScore = 30.0f;
    static constexpr float kMinLead = 8.0f;
    static constexpr float kLineBonus = 8.0f;
    // A copy of the payload the line shows for its slot, read there, needs
    // only this much over noise: the line already holds what the
    // repetitions agree on, and with no line (noise) nothing is shown.
    static constexpr float kShownMinScore = 20.0f;
    // A decision surer than this refutes a copy where the pair's elements
    // are weak; where they are strong a misread element is surer too, so the
    // limit grows with the pair's typical decision lead (kContradictionShare
    // times its mean), up to kMostContradiction: a look-alike text's
    // differing elements are decided as surely as the rest.
    static constexpr float kSureContradiction = 4.0f;
    static constexpr float kContradictionShare = 2.0f;
    static constexpr float kMostContradiction = 8.0f;
    // A copy of a payload the line does not show must lead, by this much,
    // the same frame with any one payload character turned into another of
    // as many elements: a call or report one character off is no expected
    // text, so no rival among them speaks for it.
    static constexpr float kNearLead = 6.0f;

    // The texts as a transmitter frames them (one frame per eight
    // characters, at least one, the last filled up with spaces; frames "0"
    // to "9" only). Texts past kMostTexts, frames past kMostFrames and
    // pairs past kMostPairs are left out. An empty list switches the copies off.
    void SetTexts(std::span<const std::string_view> texts);
    bool Active() const { return pairCount_ > 0; }
    int FrameCount() const { return frameCount_; }
    int PairCount() const { return pairCount_; }

    // The next element; a copy decided with it, if any (its start and end
    // counted in elements pushed since construction). `line` (if given) is
    // the message line, where its slots were read and not only copied: a
    // copy of the payload it shows for the slot leads its
    // rivals by kLineBonus more (the line holds what the repetitions agree
    // on; another report there would be a new message), and one of another
    // payload than the slot shows needs kLineBonus more over noise (another
    // station's text of the same shape fills the line with its own).
    std::optional<ChosenFrame> Push(const std::array<float, kEnhancedTones>& llr, const VotedSlots* line = nullptr);

private:
    // How far apart (elements) the ends of two pairs may lie and still be
    // rivals: expected frames differ in length (a report or spaces).
    static constexpr int kWindow = 24;
    // Elements and frame scores kept (a power of two): a pair's elements;
    // pair endings kept: the window either side.
    static constexpr int kRing = 256;
    static constexpr int kScoreRing = 128;
    static_assert(kRing > 2 * kLongestFrame + 1 && kScoreRing > kLongestFrame && kRing > 2 * kWindow);

    struct Frame {
        int slot = 0;
        std::array<char, kPayloadLength> payload{};
        int length = 0;
        std::array<std::uint8_t, kLongestFrame> tones{};
        // Each payload character's first element (from the frame's start)
        // and its code; a space has no code (count 0).
        std::array<std::uint8_t, kPayloadLength> charStart{};
        std::array<CharCode, kPayloadLength> code{};
    };
    struct Pair {
        int first = 0;   // the frame copied
        int second = 0;  // the frame after it in its text
    };
    // The pairs that end at one element: the best and the best that would
    // copy another frame (with the line's bonus), and the best's score over
    // noise and strongest contradiction.
    // Pairs that copy frames lying apart agree (the next frame's pair
    // overlaps this one's); a rival copies another frame over the same elements.
    struct Ending {
        int pair = -1;
        int rivalPair = -1;
        float best = -INFINITY;
        float rival = -INFINITY;
        float score = -INFINITY;
        float against = 0.0f;
        bool offLine = false;  // the best copies a payload other than the one its slot shows
        bool onLine = false;   // the best copies the payload its slot shows
    };

    int AddFrame(const std::array<char, kFrameLength>& frame);
    void AddPair(int first, int second);
    void ScoreFrames(std::int64_t end);
    void ScorePairs(std::int64_t end, const VotedSlots* line);
    // Where the frame a pair copies lies when the pair ends at `end`: its
    // first element and its end.
    std::int64_t CopyStart(int pair, std::int64_t end) const {
        return CopyEnd(pair, end) - frames_[pairs_[pair].first].length + 1;
    }
    std::int64_t CopyEnd(int pair, std::int64_t end) const { return end - frames_[pairs_[pair].second].length; }
    // The decision surer than which refutes a copy whose pair spans the
    // elements `first` to `last`.
    float ContradictionLimit(std::int64_t first, std::int64_t last) const;
    // How far the frame copied by `pair` (ending at `end`) leads the best
    // frame with one payload character changed for another of as many
    // elements (over the pair's elements: a one-frame text repeats it).
    float NearLead(int pair, std::int64_t end) const;
    // Decides on the best pair ending at `at`, once kWindow elements have followed.
    std::optional<ChosenFrame> Decide(std::int64_t at);
    static std::size_t At(std::int64_t element) { return static_cast<std::size_t>(element) & (kRing - 1); }
    static std::size_t ScoreAt(std::int64_t element) { return static_cast<std::size_t>(element) & (kScoreRing - 1); }

    std::array<Frame, kMostFrames> frames_{};
    std::array<Pair, kMostPairs> pairs_{};
    int frameCount_ = 0;
    int pairCount_ = 0;
    int longest_ = 0;
    // Per element: each tone's log-probability over a third (tones at random),
    // and how surely the decision excludes it.
    std::array<std::array<float, kEnhancedTones>, kRing> gain_{};
    std::array<std::array<float, kEnhancedTones>, kRing> against_{};
    // Per element: how far its decision leads the second likeliest tone.
    std::array<float, kRing> lead_{};
    // Per element and frame: the frame's score ending there, and its strongest contradiction.
    std::array<std::array<float, kMostFrames>, kScoreRing> frameScore_{};
    std::array<std::array<float, kMostFrames>, kScoreRing> frameAgainst_{};
    std::array<Ending, kRing> endings_{};
    std::int64_t count_ = 0;
    std::int64_t lastCopyEnd_ = -1;
};

}  // namespace quellmark
