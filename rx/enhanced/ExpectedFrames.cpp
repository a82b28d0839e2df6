/*
 * Turns a list of expected texts into tone patterns and looks for them in the incoming elements.
 * SetTexts cuts each text into frames and links each to the one sent after it, as pairs. Push then
 * stores an element's tone scores in rings, sums them for every frame ending there, joins those
 * sums into pair scores, and decides on the pair that ended kWindow elements earlier, so that
 * later endings can compete. That order matters, since each step reads what the one before it
 * wrote. A copied frame is thus reported only after its whole successor and kWindow more elements
 * have arrived.
 */
#include "rx/enhanced/ExpectedFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CharCodeTable.h"
#include "rx/enhanced/VotedSlots.h"

namespace quellmark {
namespace {

const float kLogThree = std::log(3.0f);

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Returns the frame's index, an earlier index when the same slot and payload are already held, or
// -1 when the table is full or a character has no code. AddPair drops pairs holding a -1, so
// callers need not check.
int ExpectedFrames::AddFrame(const std::array<char, kFrameLength>& characters) {
    Frame f;
    f.slot = characters[0] - '0';
    std::copy_n(characters.begin() + 1, kPayloadLength, f.payload.begin());
    for (int i = 0; i < frameCount_; ++i)
        if (frames_[i].slot == f.slot && frames_[i].payload == f.payload) return i;
    if (frameCount_ == kMostFrames) return -1;
    for (int i = 0; i < kFrameLength; ++i) {
        const char c = characters[i];
        if (i >= 1 && i <= kPayloadLength) {
            // Taken before the character's own tones are appended, so it points at its first
            // element; NearLead relies on this.
            f.charStart[i - 1] = static_cast<std::uint8_t>(f.length);
            if (const auto code = LookupByCharacter(static_cast<std::uint8_t>(c)); c != ' ' && code)
                f.code[i - 1] = *code;
        }
        if (c != ' ') {
            const auto code = LookupByCharacter(static_cast<std::uint8_t>(c));
            if (!code) return -1;  // sends no tones: no pattern to look for
            for (int e = 0; e < code->count; ++e)
                f.tones[f.length++] = static_cast<std::uint8_t>(code->IsDash(e) ? kDashTone : kDotTone);
        }
        // A space adds nothing but this separator, so it takes one element.
        f.tones[f.length++] = kSeparatorTone;
    }
    longest_ = std::max(longest_, f.length);
    frames_[frameCount_] = f;
    return frameCount_++;
}

// Texts that share two successive frames share one pair. A one-frame text gives a pair of the
// frame with itself, which NearLead recognises as a repeat.
void ExpectedFrames::AddPair(int first, int second) {
    if (first < 0 || second < 0) return;
    for (int i = 0; i < pairCount_; ++i)
        if (pairs_[i].first == first && pairs_[i].second == second) return;
    if (pairCount_ < kMostPairs) pairs_[pairCount_++] = Pair{first, second};
}

void ExpectedFrames::SetTexts(std::span<const std::string_view> texts) {
    frameCount_ = 0;
    pairCount_ = 0;
    longest_ = 0;
    int used = 0;
    for (std::string_view text : texts) {
        if (++used > kMostTexts) break;
        // One frame per eight characters (at least one), the last filled up
        // with the appended spaces; spaces past it are not sent.
        const int count = std::clamp(static_cast<int>(text.size() + kPayloadLength - 1) / kPayloadLength, 1,
                                     kMessageSlots);
        // An empty text still gives one frame of spaces; 8 characters give one frame, 9 give two.
        std::array<int, kMessageSlots> ids{};
        for (int k = 0; k < count; ++k) {
            std::array<char, kFrameLength> frame{};
            frame[0] = static_cast<char>('0' + k);
            for (int i = 0; i < kPayloadLength; ++i) {
                const std::size_t at = static_cast<std::size_t>(k * kPayloadLength + i);
                frame[1 + i] = at < text.size() ? Upper(text[at]) : ' ';
            }
            const auto* nine = reinterpret_cast<const std::uint8_t*>(frame.data());
            // Comes last because the check is computed from the index and payload filled in above.
            frame[kFrameLength - 1] = static_cast<char>(FrameCheck(nine));
            ids[k] = AddFrame(frame);
        }
        // The text goes round: its last frame is followed by its first.
        for (int k = 0; k < count; ++k) AddPair(ids[k], ids[(k + 1) % count]);
    }
}

// Near the start of the stream `first` can be negative and the sum takes in ring entries not yet
// written; ScorePairs skips the pairs that would use such a sum.
void ExpectedFrames::ScoreFrames(std::int64_t end) {
    auto& score = frameScore_[ScoreAt(end)];
    auto& worst = frameAgainst_[ScoreAt(end)];
    for (int f = 0; f < frameCount_; ++f) {
        const Frame& frame = frames_[f];
        const std::int64_t first = end - frame.length + 1;
        float sum = 0.0f;
        float against = 0.0f;
        for (int i = 0; i < frame.length; ++i) {
            const std::size_t at = At(first + i);
            sum += gain_[at][frame.tones[i]];
            against = std::max(against, against_[at][frame.tones[i]]);
        }
        score[f] = sum;
        worst[f] = against;
    }
}

void ExpectedFrames::ScorePairs(std::int64_t end, const VotedSlots* line) {
    Ending& ending = endings_[At(end)];
    ending = Ending{};
    const Pair* best = nullptr;
    for (int p = 0; p < pairCount_; ++p) {
        const Pair& pair = pairs_[p];
        const Frame& first = frames_[pair.first];
        const Frame& second = frames_[pair.second];
        // The first frame's score was stored when it ended, second.length elements ago; kScoreRing
        // exceeds the longest frame, so it is still held.
        const std::int64_t firstEnd = end - second.length;
        // The separator that closed the character before the pair.
        const std::int64_t before = firstEnd - first.length;
        if (before < 0) continue;
        const float score = frameScore_[ScoreAt(end)][pair.second] + frameScore_[ScoreAt(firstEnd)][pair.first] +
                            gain_[At(before)][kSeparatorTone];
        const bool backed = line && line->Backed(first.slot);
        const bool shown = backed && line->Shows(first.slot, first.payload);
        const float weighed = shown ? score + kLineBonus : score;
        if (weighed > ending.best) {
            // Keeps `rival` the best among pairs copying another frame than the best does. When
            // the new best copies the same frame as the old one, the old one is no rival and the
            // earlier rival stays.
            if (best && best->first != pair.first) {
                ending.rival = ending.best;
                ending.rivalPair = ending.pair;
            }
            ending.best = weighed;
            // Kept without the bonus: Decide tests evidence over noise on `score`, but compares
            // pairs on `best` and `rival`, which include it.
            ending.score = score;
            ending.pair = p;
            ending.against = std::max({frameAgainst_[ScoreAt(end)][pair.second],
                                       frameAgainst_[ScoreAt(firstEnd)][pair.first],
                                       against_[At(before)][kSeparatorTone]});
            ending.offLine = backed && !shown;
            ending.onLine = shown;
            best = &pair;
        } else if (weighed > ending.rival && best->first != pair.first) {
            ending.rival = weighed;
            ending.rivalPair = p;
        }
    }
}

std::optional<ChosenFrame> ExpectedFrames::Push(const std::array<float, kEnhancedTones>& llr, const VotedSlots* line) {
    const std::int64_t end = count_++;
    const float top = std::max({llr[0], llr[1], llr[2]});
    float sum = 0.0f;
    // Subtracting the top first keeps the exponentials at 1 or less, so large inputs cannot
    // overflow.
    for (int k = 0; k < kEnhancedTones; ++k) sum += std::exp(llr[k] - top);
    // Makes a gain ln(3p) for a tone of probability p: 0 when all three tones are equally likely,
    // at most ln 3, about 1.1. A score of 30 therefore takes at least 28 elements.
    const float norm = top + std::log(sum) - kLogThree;
    float second = -INFINITY;
    bool topSeen = false;
    for (int k = 0; k < kEnhancedTones; ++k) {
        gain_[At(end)][k] = llr[k] - norm;
        against_[At(end)][k] = top - llr[k];
        // Only the first tone equal to the top is passed over, so a tie gives a lead of 0.
        if (llr[k] == top && !topSeen) {
            topSeen = true;
        } else {
            second = std::max(second, llr[k]);
        }
    }
    lead_[At(end)] = top - second;
    if (pairCount_ == 0) return std::nullopt;
    ScoreFrames(end);
    ScorePairs(end, line);
    return Decide(end - kWindow);
}

float ExpectedFrames::ContradictionLimit(std::int64_t first, std::int64_t last) const {
    float sum = 0.0f;
    for (std::int64_t e = first; e <= last; ++e) sum += lead_[At(e)];
    const float typical = sum / static_cast<float>(last - first + 1);
    // A mean lead of 1 gives 2, raised to 4; 3 gives 6; 5 gives 10, cut to 8.
    return std::clamp(kContradictionShare * typical, kSureContradiction, kMostContradiction);
}

float ExpectedFrames::NearLead(int pair, std::int64_t end) const {
    const Frame& frame = frames_[pairs_[pair].first];
    const bool repeats = pairs_[pair].second == pairs_[pair].first;
    const std::int64_t start = CopyStart(pair, end);
    float lead = INFINITY;
    for (int i = 0; i < kPayloadLength; ++i) {
        const CharCode code = frame.code[i];
        if (code.count == 0) continue;
        for (const CharCode& other : CharCodeTable) {
            // With equal element counts every other element stays in place, so only the elements
            // that differ change the score.
            if (other.count != code.count || other.pattern == code.pattern) continue;
            float delta = 0.0f;
            for (int e = 0; e < code.count; ++e) {
                if (other.IsDash(e) == code.IsDash(e)) continue;
                const int mine = code.IsDash(e) ? kDashTone : kDotTone;
                const int theirs = other.IsDash(e) ? kDashTone : kDotTone;
                // A frame paired with itself carries the character twice, one frame length apart,
                // and both copies count.
                for (int copy = 0; copy < (repeats ? 2 : 1); ++copy) {
                    const std::size_t at = At(start + copy * frame.length + frame.charStart[i] + e);
                    delta += gain_[at][mine] - gain_[at][theirs];
                }
            }
            lead = std::min(lead, delta);
        }
    }
    // Infinite when there was nothing to compare, as with a payload of spaces, so the kNearLead
    // test then passes.
    return lead;
}

std::optional<ChosenFrame> ExpectedFrames::Decide(std::int64_t at) {
    if (at < 0) return std::nullopt;
    const Ending& c = endings_[At(at)];
    // 38 for a payload the line contradicts, 20 for one it shows, 30 otherwise.
    const float least = c.offLine ? kMinScore + kLineBonus : c.onLine ? kShownMinScore : kMinScore;
    if (c.pair < 0 || c.score < least) return std::nullopt;
    const int copied = pairs_[c.pair].first;
    const std::int64_t start = CopyStart(c.pair, at);
    const std::int64_t end = CopyEnd(c.pair, at);
    // The limit is never below kSureContradiction, so the mean is worked out only when that is
    // exceeded. The span starts at the separator before the frame.
    if (c.against > kSureContradiction && c.against > ContradictionLimit(start - 1, at)) return std::nullopt;
    // Unless the line shows it, a copy must also stand clear of the texts
    // one character off (another station's call or report), which no list
    // of expected texts holds.
    if (!c.onLine && NearLead(c.pair, at) < kNearLead) return std::nullopt;
    const auto overlaps = [&](int pair, std::int64_t pairEnd) {
        return CopyStart(pair, pairEnd) <= end && CopyEnd(pair, pairEnd) >= start;
    };
    // Its rivals: pairs that would copy another frame over the same
    // elements, ending here or up to kWindow elements either side (frames of
    // other lengths end elsewhere).
    float rival = c.rival;
    // The last ending visited is that of the element just pushed, which is why Decide runs kWindow
    // elements late.
    for (std::int64_t j = at - kWindow; j <= at + kWindow; ++j) {
        if (j == at) continue;
        const Ending& other = endings_[At(j)];
        if (other.pair >= 0 && overlaps(other.pair, j)) {
            if (pairs_[other.pair].first != copied) {
                rival = std::max(rival, other.best);
            } else if (other.best > c.best) {
                return std::nullopt;  // the same frame fits better there
            }
        }
        if (other.rivalPair >= 0 && pairs_[other.rivalPair].first != copied && overlaps(other.rivalPair, j))
            rival = std::max(rival, other.rival);
    }
    // Without a rival the difference is infinite and passes; 45 against 38 leads by only 7 and is
    // refused.
    if (c.best - rival < kMinLead) return std::nullopt;
    const Frame& frame = frames_[copied];
    const std::int64_t frameEnd = end;
    // Copies do not overlap (the separator before a frame closes the one before it).
    if (frameEnd - frame.length < lastCopyEnd_) return std::nullopt;
    // Moved only when a copy is accepted. After one ending at 100, a 50-element frame must end at
    // 150 or later.
    lastCopyEnd_ = frameEnd;
    ChosenFrame copy;
    copy.slot = frame.slot;
    copy.payload = frame.payload;
    copy.start = frameEnd - frame.length + 1;
    copy.end = frameEnd;
    copy.expected = true;
    return copy;
}

}  // namespace quellmark
