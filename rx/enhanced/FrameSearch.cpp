#include "rx/enhanced/FrameSearch.h"

#include <algorithm>
#include <cmath>

#include "core/CharCodeTable.h"
#include "core/FrameCheck.h"
#include "rx/enhanced/CharacterAssembler.h"
#include "rx/enhanced/MessageCycle.h"
#include "rx/enhanced/VotedSlots.h"

namespace quellmark {
namespace {

// A character in this much doubt may have been anything.
constexpr float kUnreadable = 0.5f;
// Elements in a character, at most (six and its separator).
constexpr int kLongestCharacter = 7;
// Elements of the next frame's index: a digit (five) and its separator.
constexpr int kIndexElements = 6;
// Largest doubt (expected misreads) of a frame taken as read. Measured: such
// frames at the end of pings stayed under 0.4 (all but one of 41, that one
// 0.66); in a weak steady signal, where the elements after any frame are
// unclear, the wrong ones lay between 0.6 and 1.2.
constexpr float kAsReadDoubt = 0.5f;
// An element of a cut index counts as read when its doubt stays under this.
constexpr float kClearElement = 0.1f;
// Elements before a cut index that must be unclear for the signal to start there.
constexpr int kLeadElements = 4;
// An element held more surely than this is never turned: in a clear signal
// the odds against two misreads are so long that any reading checking after
// one turned element would pass them, though ten characters that do not
// check as read are then far likelier no frame at all. Measured in pings at
// +10 and +20 dB: payload digits taken for an index after turning elements
// held at 1e-8 and 4e-12; a right frame rescued by turning one held at 3e-5.
constexpr float kLeastTurnedMiss = 1e-6f;
// A frame read as it stands with fewer expected misreads than this is taken
// even where the known cycle has no such frame: it is a new message.
constexpr double kSureDoubt = 0.01;
// A reading in the place of one of the known cycle's frames with another
// payload is a misreading but for a new message of the same shape (a report
// changed): it must be read in less doubt than this. Measured at -2 and
// -1.5 dB (120 trials of a four-frame callsign text): all 17 such readings
// were wrong, none under 0.75; of the right frames 14 % lie under 0.5.
constexpr double kChangedDoubt = 0.5;
// No element is read with certainty: this keeps the logarithms finite.
constexpr double kLeastMiss = 1e-30;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Spell(int count, std::uint32_t pattern) {
    if (count < 1 || count > 6) return kNoCharacter;
    return LookupByElements(static_cast<std::uint32_t>(count), pattern).value_or(kNoCharacter);
}

// Log of the probability that elements with `expected` misreads in all hold
// two or more (Poisson): 1 - e^-x (1 + x).
double LogTwoOrMore(double expected) {
    const double p = -std::expm1(-expected) - expected * std::exp(-expected);
    return std::log(std::max(p, 1e-300));
}

}  // namespace

void FrameSearch::Reset() {
    // The count goes on, so that elements keep the numbers the combined cycle knows them by.
    first_ = count_;
    lastFrameEnd_ = first_ - 1;
    pending_.reset();
}

bool FrameSearch::EndsTheSignal(const Pending& pending) const {
    float doubt = 0.0f;
    std::uint32_t pattern = 0;
    bool digit = true;
    for (std::int64_t i = pending.end + 1; i <= pending.end + kIndexElements; ++i) {
        doubt += At(i).miss;
        if (i == pending.end + kIndexElements) break;
        digit = digit && At(i).best != kSeparatorTone;
        pattern = 2 * pattern + (At(i).best == kDashTone ? 1u : 0u);
    }
    if (doubt >= kUnreadable) return true;
    // The next index's five elements, its separator lost as the signal ends.
    const char next = digit ? Spell(kIndexElements - 1, pattern) : kNoCharacter;
    return IsNextIndex(next, static_cast<char>('0' + pending.frame.slot));
}

bool FrameSearch::StartsTheSignal(std::int64_t first) const {
    float doubt = 0.0f;
    for (std::int64_t i = first - kLeadElements; i < first; ++i) {
        if (i < first_) {
            doubt += 1.0f;  // before the input: nothing was there
            continue;
        }
        if (i <= lastFrameEnd_) return false;  // a frame just ended: the signal goes on
        doubt += At(i).miss;
    }
    return doubt >= kUnreadable;
}

std::int64_t FrameSearch::SeparatorBefore(const Turned& turned, std::int64_t end, std::int64_t oldest, int n,
                                          std::int64_t& nearest) const {
    int separators = 0;
    std::int64_t at = end - 1;
    for (; at >= oldest; --at) {
        if (Tone(turned, at) != kSeparatorTone) continue;
        if (++separators == 1) nearest = at;
        if (separators == n) break;
    }
    return at;
}

bool FrameSearch::Cut(const Turned& turned, std::int64_t from, std::int64_t end, int mustRead, char* out) const {
    // Every separator closes one character (a space when none is in progress).
    int c = 0;
    int count = 0;
    std::uint32_t pattern = 0;
    for (std::int64_t i = from; i <= end; ++i) {
        const int tone = Tone(turned, i);
        if (tone != kSeparatorTone) {
            if (++count > kLongestCharacter && c < mustRead) return false;
            pattern = 2 * pattern + (tone == kDashTone ? 1u : 0u);
            continue;
        }
        out[c] = count == 0 ? ' ' : Spell(count, pattern);
        if (out[c] == kNoCharacter && c < mustRead) return false;
        ++c;
        count = 0;
        pattern = 0;
    }
    return true;
}

void FrameSearch::Weigh(const Turned& turned, std::int64_t from, std::int64_t to, double& expected,
                        double& logProbability) const {
    for (std::int64_t i = from; i <= to; ++i) {
        const double miss = std::max(static_cast<double>(At(i).miss), kLeastMiss);
        expected += miss;
        logProbability += turned.Has(i) ? std::log(miss) : std::log1p(-miss);
    }
}

bool FrameSearch::ReadCutIndex(std::int64_t end, std::int64_t oldest, Checked& checked) const {
    // The separator that closed the cut index, and the nine characters after it.
    std::int64_t frameEnd = 0;
    const std::int64_t indexEnd = SeparatorBefore(Turned{}, end, oldest, kFrameLength, frameEnd);
    if (indexEnd < oldest) return false;
    std::array<char, kFrameLength> read{};  // eight payload characters, the check, the next index
    if (!Cut(Turned{}, indexEnd + 1, end, kFrameLength, read.data())) return false;
    std::array<char, kFrameLength> characters{};  // the index, eight payload characters, the check
    std::copy_n(read.begin(), kFrameLength - 1, characters.begin() + 1);
    const char next = read[kFrameLength - 1];
    // Only the next index tells this frame's own: "1" to ":" (the eleventh
    // frame's) follow "0" to "9"; "0" follows the last frame, whose index it does not tell.
    if (next < '1' || next > '9' + 1) return false;
    characters[0] = static_cast<char>(next - 1);
    if (FrameCheck(reinterpret_cast<const std::uint8_t*>(characters.data())) !=
        static_cast<std::uint8_t>(characters[kFrameLength - 1]))
        return false;
    // Only a reading that checks is worth its probability (noise reaches here at every separator).
    double expected = 0.0;
    double logProbability = 0.0;
    Weigh(Turned{}, indexEnd + 1, end, expected, logProbability);
    if (expected >= kAsReadDoubt) return false;
    // Before the nine characters: the end of that index, read clearly, and no signal before it.
    const CharCode index = *LookupByCharacter(static_cast<std::uint8_t>(characters[0]));
    int kept = 0;
    while (kept < index.count) {
        const std::int64_t i = indexEnd - 1 - kept;
        const int sent = index.IsDash(index.count - 1 - kept) ? kDashTone : kDotTone;
        if (i < first_ || i <= lastFrameEnd_ || At(i).best != sent || At(i).miss >= kClearElement) break;
        ++kept;
    }
    if (At(indexEnd).miss >= kClearElement || kept == 0 || !StartsTheSignal(indexEnd - kept)) return false;

    ChosenFrame& frame = checked.frame;
    frame.slot = characters[0] - '0';
    std::copy_n(characters.begin() + 1, kPayloadLength, frame.payload.begin());
    frame.doubt = static_cast<float>(expected);
    frame.start = indexEnd - index.count;
    frame.end = frameEnd;
    if (!FitsCycle(Turned{}, frame, expected)) return false;
    checked.logProbability = logProbability;
    checked.odds = logProbability - LogTwoOrMore(expected);
    checked.frameEnd = frameEnd;
    checked.follows = true;
    checked.acceptable = true;
    return true;
}

bool FrameSearch::FitsCycle(const Turned& turned, const ChosenFrame& frame, double expected) const {
    if (!cycle_ || !cycle_->Known()) return true;
    if (!cycle_->Fits(frame.slot, frame.start, frame.end)) return turned.None() && expected < kSureDoubt;
    return frame.payload == cycle_->Payload(frame.slot) || expected < kChangedDoubt;
}

int FrameSearch::Tone(const Turned& turned, std::int64_t index) const {
    return turned.Has(index) ? At(index).second : At(index).best;
}

// Reads the ten characters before the character that `end` (a separator)
// closes, and that character, with the elements `turned` (if any) turned.
// True when the check confirms them and the first is an index digit;
// `checked.follows` tells whether the next frame's index comes after them.
bool FrameSearch::Read(const Turned& turned, std::int64_t end, std::int64_t oldest, Checked& checked) const {
    std::int64_t frameEnd = 0;
    const std::int64_t start = SeparatorBefore(turned, end, oldest, kFrameLength + 1, frameEnd);
    if (start < oldest) return false;
    const std::int64_t frameStart = start + 1;
    // The frame's ten characters must spell; the one after it need not (then it is no index).
    std::array<char, kFrameLength + 1> characters{};
    if (!Cut(turned, frameStart, end, kFrameLength, characters.data())) return false;
    if (!IsDigit(characters[0])) return false;
    if (FrameCheck(reinterpret_cast<const std::uint8_t*>(characters.data())) !=
        static_cast<std::uint8_t>(characters[kFrameLength - 1]))
        return false;
    ChosenFrame& frame = checked.frame;
    frame.slot = characters[0] - '0';
    std::copy_n(characters.begin() + 1, kPayloadLength, frame.payload.begin());
    double expected = 0.0;
    double logProbability = 0.0;
    Weigh(turned, frameStart, frameEnd, expected, logProbability);
    const double frameExpected = expected;  // the same without the next character
    const double frameLogProbability = logProbability;
    frame.start = frameStart;
    frame.end = frameEnd;
    if (!FitsCycle(turned, frame, frameExpected)) return false;
    Weigh(turned, frameEnd + 1, end, expected, logProbability);
    frame.doubt = static_cast<float>(expected);
    checked.logProbability = logProbability;
    checked.odds = logProbability - LogTwoOrMore(expected);
    checked.frameEnd = frameEnd;
    const char next = characters[kFrameLength];
    // The next frame is the one after this one, or the first again.
    checked.follows = IsNextIndex(next, characters[0]);
    frame.last = checked.follows && next == '0';
    // Without the next index to confirm it (the end of a ping) only the plain
    // reading in little doubt counts: turned readings there placed wrong
    // frames at ping ends, and so did doubtful ones in weak steady signals.
    // What comes after the frame is then no part of it: noise after a ping
    // is unclear by nature.
    if (!checked.follows) checked.odds = frameLogProbability - LogTwoOrMore(frameExpected);
    checked.acceptable = checked.follows || (turned.None() && frameExpected < kAsReadDoubt);
    return true;
}

const FrameSearch::Checked* FrameSearch::LikeliestFollowed(const Checked* readings, int count) {
    const Checked* best = nullptr;
    for (int r = 0; r < count; ++r)
        if (readings[r].follows && (!best || readings[r].logProbability > best->logProbability)) best = &readings[r];
    return best;
}

// The likeliest reading followed by the next index (a frame whose index the
// signal's start cut among them); failing that, the plain reading taken as read.
const FrameSearch::Checked* FrameSearch::Likeliest(const Checked* readings, int count) {
    const Checked* best = LikeliestFollowed(readings, count);
    for (int r = 0; r < count && !best; ++r)
        if (readings[r].acceptable) best = &readings[r];
    return best;
}

bool FrameSearch::HasRival(const Checked& best, const Checked* readings, int count) {
    for (int r = 0; r < count; ++r) {
        const Checked& other = readings[r];
        const bool same = other.frame.slot == best.frame.slot && other.frame.payload == best.frame.payload;
        if (!same && best.logProbability - other.logProbability < kRivalMargin) return true;
    }
    return false;
}

std::optional<ChosenFrame> FrameSearch::ReadRepeat(const std::array<std::int64_t, kWeakest>& weakest, int weak,
                                                   std::int64_t end, std::int64_t oldest, const Checked* singles,
                                                   int found, bool rivals, const VotedSlots& line) {
    std::array<Checked, kReadings + kPairs + 1> readings{};
    std::copy_n(singles, found, readings.begin());
    int count = found;
    for (int i = 0; i < weak; ++i)
        for (int j = i + 1; j < weak; ++j)
            if (Read(Turned{weakest[i], weakest[j]}, end, oldest, readings[count])) ++count;
    const Checked* best = LikeliestFollowed(readings.data(), count);
    if (!best || best->odds < kMinRepeatOdds || !line.Shows(best->frame.slot, best->frame.payload)) return {};
    if (rivals && HasRival(*best, readings.data(), count)) return {};
    lastFrameEnd_ = best->frameEnd;
    pending_.reset();
    ChosenFrame frame = best->frame;
    frame.repeat = true;
    return frame;
}

std::optional<ChosenFrame> FrameSearch::Push(const std::array<float, kEnhancedTones>& llr, bool alternatives,
                                             bool rivals, const VotedSlots* line, const MessageCycle* cycle) {
    cycle_ = cycle;
    Element e;
    for (int k = 1; k < kEnhancedTones; ++k)
        if (llr[k] > llr[e.best]) e.best = static_cast<std::uint8_t>(k);
    float second = -INFINITY;
    for (int k = 0; k < kEnhancedTones; ++k)
        if (k != e.best && llr[k] > second) {
            second = llr[k];
            e.second = static_cast<std::uint8_t>(k);
        }
    e.miss = 1.0f / (1.0f + std::exp(std::fmin(llr[e.best] - second, 80.0f)));
    const std::int64_t end = count_++;
    ring_[static_cast<std::size_t>(end % kRing)] = e;
    // A frame read as it stands is taken once the elements where the next
    // index would be are known, and only when the signal ends there (a
    // ping's end): they are unclear, or they hold the next index but not its
    // separator. A frame in a clear signal must be followed by the next index.
    std::optional<ChosenFrame> asRead;
    if (pending_ && end >= pending_->end + kIndexElements) {
        if (EndsTheSignal(*pending_)) {
            asRead = pending_->frame;
            lastFrameEnd_ = pending_->end;
        }
        pending_.reset();
    }
    if (e.best != kSeparatorTone) return asRead;

    const std::int64_t oldest = std::max<std::int64_t>({end - kRing + 1, first_, lastFrameEnd_});
    // The least certain elements among those a frame ending here could hold.
    std::array<std::int64_t, kWeakest> weakest{};
    int weak = 0;
    if (alternatives) {
        const std::int64_t from = std::max(oldest, end - (kFrameLength + 1) * kLongestCharacter);
        for (std::int64_t i = from; i < end; ++i) {
            if (At(i).miss < kLeastTurnedMiss) continue;
            if (weak < kWeakest) {
                weakest[weak++] = i;
            } else if (At(i).miss > At(weakest[weak - 1]).miss) {
                weakest[weak - 1] = i;
            } else {
                continue;
            }
            for (int j = weak - 1; j > 0 && At(weakest[j]).miss > At(weakest[j - 1]).miss; --j)
                std::swap(weakest[j], weakest[j - 1]);
        }
    }

    std::array<Checked, kReadings + 1> checked{};
    int found = 0;
    for (int r = 0; r <= weak; ++r)
        if (Read(r == 0 ? Turned{} : Turned{weakest[r - 1]}, end, oldest, checked[found])) ++found;
    if (std::none_of(checked.begin(), checked.begin() + found, [](const Checked& c) { return c.follows; }) &&
        ReadCutIndex(end, oldest, checked[found]))
        ++found;
    const Checked* best = Likeliest(checked.data(), found);
    if (best && best->odds >= kMinOdds && !(rivals && HasRival(*best, checked.data(), found))) {
        if (best->follows) {
            lastFrameEnd_ = best->frameEnd;
            pending_.reset();
            return best->frame;
        }
        if (!pending_) {
            const Pending plain{best->frame, best->frameEnd};
            if (end < plain.end + kIndexElements) {
                pending_ = plain;
            } else if (EndsTheSignal(plain)) {
                lastFrameEnd_ = plain.end;
                return plain.frame;
            }
        }
        return asRead;
    }
    if (asRead || !line || !line->AnyReceived()) return asRead;
    return ReadRepeat(weakest, weak, end, oldest, checked.data(), found, rivals, *line);
}

}  // namespace quellmark
