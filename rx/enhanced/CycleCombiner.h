#pragma once
#include <array>
#include <cstdint>

#include "rx/enhanced/CharacterAssembler.h"
#include "rx/enhanced/CoherentDetector.h"
#include "rx/enhanced/FrameChooser.h"

namespace quellmark {

// Combines the repetitions of a cyclic message. The transmitter sends its
// frames round and round, so the element stream repeats with a period of P
// elements; the correlation of the element decisions with themselves P
// elements earlier (kept for every P up to kMaxPeriod, fading over about
// 15 s) shows P. The log-likelihoods of the last kSpan elements are then
// added up modulo P, element by element - repetitions and pings alike - and
// the folded cycle is read as one clean transmission would be.
// A lag can stand out without being a period: within one ping the text can
// resemble itself (repeated letters, the digits' codes). The fold of such a
// lag joins pieces of the ping that never followed one another, and a frame
// read across them can pass the check. So the fold is read only when the
// elements that are strong enough to read on their own agree with the
// element one period earlier, as repetitions of the same cycle do.
class CycleCombiner {
public:
    static constexpr int kHistory = 1 << 14;  // elements kept (47.6 s)
    static constexpr int kSpan = 10336;       // elements combined (30 s)
    static constexpr int kMinPeriod = 20;     // a frame has at least 20 elements
    static constexpr int kMaxPeriod = 1024;   // about 3 s: up to some twenty frames
    static constexpr int kMaxCharacters = kMaxPeriod / 2;

    void Push(const ElementSoft& element);

    // Once per block: picks the period and reads the folded cycle; each frame
    // it confirms goes to `take` (a ChosenFrame, its start and end the places
    // in the cycle, 0 to period - 1, of the elements counted as Push counts
    // them, modulo the period). Returns the period used, or 0 when no period
    // stood out.
    template <typename Take>
    int Read(float maxDoubt, bool alternatives, Take&& take);

    int Period() const { return period_; }

private:
    int ChoosePeriod();
    bool StrongReadingsDisagree(int period) const;
    void Fold(int period);
    int ReadCycle(int period);

    // Element log-likelihoods, and their centred tone probabilities stored
    // newest first and twice over so that any lag reads contiguously.
    std::array<std::array<float, kEnhancedTones>, kHistory> llr_{};
    // The tone of each element strong enough to read on its own, else -1.
    std::array<std::int8_t, kHistory> strongTone_{};
    std::array<std::array<float, 2 * kHistory>, kEnhancedTones> shape_{};
    std::array<float, kMaxPeriod + 1> correlation_{};
    std::array<float, kMaxPeriod + 1> sorted_{};
    std::array<std::array<float, kEnhancedTones>, kMaxPeriod> folded_{};
    std::array<ReadCharacter, kMaxCharacters> cycle_{};
    std::array<int, kMaxCharacters> closedAt_{};  // each character's separator, as a place in the cycle
    std::int64_t count_ = 0;
    int sinceAgeing_ = 0;
    int period_ = 0;
    CharacterAssembler assembler_;
};

template <typename Take>
int CycleCombiner::Read(float maxDoubt, bool alternatives, Take&& take) {
    period_ = ChoosePeriod();
    if (period_ == 0) return 0;
    if (StrongReadingsDisagree(period_)) return period_;
    Fold(period_);
    const int characters = ReadCycle(period_);
    if (characters < kFrameLength) return period_;
    std::array<ReadCharacter, kFrameLength> window{};
    for (int start = 0; start < characters; ++start) {
        for (int i = 0; i < kFrameLength; ++i) window[i] = cycle_[(start + i) % characters];
        const ReadCharacter& next = cycle_[(start + kFrameLength) % characters];
        if (auto frame = ChooseFrame(window, next, maxDoubt, alternatives)) {
            frame->start = (closedAt_[(start + characters - 1) % characters] + 1) % period_;
            frame->end = closedAt_[(start + kFrameLength - 1) % characters];
            take(*frame);
        }
    }
    return period_;
}

}  // namespace quellmark
