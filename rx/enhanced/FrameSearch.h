#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/ToneCorrelator.h"

namespace quellmark {

class MessageCycle;
class VotedSlots;

// Lets the check character choose among the likeliest readings of a frame at
// the level of elements. A misread element does more than change a letter: a
// separator read as a dot joins two characters, a dot read as a separator
// splits one, and every character after it slides. So the readings tried are
// the plain element decisions and those with one of the kWeakest least
// certain elements turned to its second likeliest tone, each read into
// characters again from scratch.
//
// Every reading has a probability from the element likelihoods (an element
// kept counts the probability that its decision is right, a turned one the
// probability that it was wrong). Readings with two or more turned elements
// are not tried (but for repeats of the line, below), so their share is the
// risk: when the elements hold two misreads, one of the readings tried may
// still check by accident. A reading is a frame only when
//  - the check confirms it, its first character is an index digit and it is
//    followed by the next frame's index digit; or it is the plain reading,
//    in little doubt, and the elements where that index would be could not
//    be read clearly or hold the index without its separator (the end of a
//    ping): such a frame is decided once those elements are in, whatever
//    characters they make;
//  - it is at least kMinOdds (as a log ratio) as likely as "two or more
//    misreads" in its elements: Poisson odds from their expected number;
//    a reading followed by the next index that repeats the payload the
//    message line already shows for its slot needs only kMinRepeatOdds (the
//    line holds what the repetitions of the message agree on, so such a
//    reading is rarely wrong, while one that differs from it keeps the
//    stricter limit: it may be the other station's new text);
//  - with `rivals`, no other reading that checks with different content is
//    within kRivalMargin of it: some single misreads leave the check intact
//    (a dash of "A" read as a separator turns "1A" into "E " with the same
//    check), and then only a clear lead tells which reading was sent.
// A ping often starts inside a frame's index digit. The nine characters
// after that index, followed by the next index n, then make the frame with
// index n - 1 when the check confirms it, they are read in little doubt, and
// the signal plainly starts there: before them come at most the last
// elements of that index, and before those unclear elements, no signal (in a
// steady signal the elements before a frame are clear, so payload digits that
// happen to look like an index never complete a frame).
class FrameSearch {
public:
    static constexpr int kWeakest = 8;
    static constexpr float kMinOdds = -1.5f;
    static constexpr float kMinRepeatOdds = -12.0f;
    static constexpr float kRivalMargin = 5.0f;  // natural log: about 150 to 1

    // Takes the next element's log-likelihoods; returns the frame that ends
    // with the character this element closes (if any). Without `alternatives`
    // only the plain reading is tried. `line` (if given) is the message line
    // whose slots a less likely reading may repeat.
    // `cycle` (if given) is what is known of the message's cycle: a reading
    // that cannot be one of its frames is no frame, unless read as it stands
    // in so little doubt that it must be a new message.
    std::optional<ChosenFrame> Push(const std::array<float, kEnhancedTones>& llr, bool alternatives, bool rivals,
                                    const VotedSlots* line = nullptr, const MessageCycle* cycle = nullptr);
    void Reset();

private:
    static constexpr int kRing = 128;  // elements kept: a frame and the next character, with room
    static constexpr int kReadings = 1 + kWeakest;                // plain and one turned
    static constexpr int kPairs = kWeakest * (kWeakest - 1) / 2;  // two turned (repeats of the line only)

    struct Element {
        std::uint8_t best = 0;
        std::uint8_t second = 0;
        float miss = 0.0f;  // probability that `best` is wrong
    };
    // A reading that checks, with its log-probability and whether it may be taken as a frame.
    struct Checked {
        ChosenFrame frame;
        double logProbability = 0.0;
        double odds = 0.0;
        std::int64_t frameEnd = 0;
        bool follows = false;  // the next frame's index comes after it
        bool acceptable = false;
    };
    // A frame read as it stands, waiting for the elements after it.
    struct Pending {
        ChosenFrame frame;
        std::int64_t end = 0;  // its last element
    };

    // The elements a reading turns to their second likeliest tone: none, one or two.
    struct Turned {
        std::int64_t first = -1;
        std::int64_t second = -1;
        bool Has(std::int64_t index) const { return index == first || index == second; }
        bool None() const { return first < 0; }
    };

    const Element& At(std::int64_t index) const { return ring_[static_cast<std::size_t>(index) % kRing]; }
    int Tone(const Turned& turned, std::int64_t index) const;
    // Where the n-th separator before `end` lies, counting back from end - 1
    // (less than `oldest` when there are fewer); `nearest` gets the first.
    std::int64_t SeparatorBefore(const Turned& turned, std::int64_t end, std::int64_t oldest, int n,
                                 std::int64_t& nearest) const;
    // Cuts the elements from `from` to `end` (a separator) into characters,
    // one per separator, into `out`; false when one of the first `mustRead`
    // is too long for a character or spells none.
    bool Cut(const Turned& turned, std::int64_t from, std::int64_t end, int mustRead, char* out) const;
    // Adds the elements' expected misreads and the log-probability that they
    // are as read (a turned one misread).
    void Weigh(const Turned& turned, std::int64_t from, std::int64_t to, double& expected,
               double& logProbability) const;
    static const Checked* LikeliestFollowed(const Checked* readings, int count);
    static const Checked* Likeliest(const Checked* readings, int count);
    // Whether another reading that checks, with different content, is nearly as likely.
    static bool HasRival(const Checked& best, const Checked* readings, int count);
    // A reading that repeats what the line shows, when none stands on its
    // own: the readings with one element turned and with two.
    std::optional<ChosenFrame> ReadRepeat(const std::array<std::int64_t, kWeakest>& weakest, int weak,
                                          std::int64_t end, std::int64_t oldest, const Checked* singles, int found,
                                          bool rivals, const VotedSlots& line);
    bool Read(const Turned& turned, std::int64_t end, std::int64_t oldest, Checked& checked) const;
    bool FitsCycle(const Turned& turned, const ChosenFrame& frame, double expected) const;
    // The frame before the index that `end` closes, its own index cut by the signal's start.
    bool ReadCutIndex(std::int64_t end, std::int64_t oldest, Checked& checked) const;
    // Whether the signal starts at `first`: the elements before it are unclear.
    bool StartsTheSignal(std::int64_t first) const;
    // Whether the signal ends after the frame: the elements where the next
    // index would be are unclear, or hold that index without its separator.
    bool EndsTheSignal(const Pending& pending) const;

    std::array<Element, kRing> ring_{};
    std::int64_t count_ = 0;   // elements pushed since construction
    std::int64_t first_ = 0;   // the first element since the last Reset
    std::int64_t lastFrameEnd_ = -1;
    const MessageCycle* cycle_ = nullptr;  // the current Push's
    std::optional<Pending> pending_;
};

}  // namespace quellmark
