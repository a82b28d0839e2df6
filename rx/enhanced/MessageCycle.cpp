/*
 * Links one block's combined readings into a closed chain of frames round the cycle and tests
 * later frames against it. Settle works on what Offer has collected since Begin, and the chain it
 * stores refuses nothing through Fits or FitsCombined until Confirm finds a matching frame. Places
 * are compared modulo the period, because frames read on their own carry running element counts.
 */
#include "rx/enhanced/MessageCycle.h"

#include <cstdlib>

namespace quellmark {

void MessageCycle::Offer(const ChosenFrame& combined) {
    if (readingCount_ < kMostReadings) readings_[readingCount_++] = combined;
}

void MessageCycle::Forget() {
    known_ = false;
    confirmed_ = false;
    period_ = 0;
    frames_ = 0;
}

void MessageCycle::Settle(int period) {
    readPeriod_ = period;
    // A changed or lost period makes the old places meaningless, so the cycle is dropped before
    // the comparison values below are taken.
    if (readPeriod_ != period_) Forget();
    if (readPeriod_ == 0) return;
    const int before = frames_;
    const auto startsBefore = starts_;
    const auto payloadBefore = payload_;
    // A block without a full chain leaves the earlier cycle and its confirmation as they were.
    if (!FindChain()) return;
    const bool same = known_ && frames_ == before && starts_ == startsBefore && payload_ == payloadBefore;
    if (!same) confirmed_ = false;
    known_ = true;
    period_ = readPeriod_;
}

bool MessageCycle::FindChain() {
    const int period = readPeriod_;
    // The element count of a reading, start to end, in the cycle.
    const auto length = [period](const ChosenFrame& f) {
        // Adding the period covers a frame that wraps: at period 100, start 90 and end 9 give (9 -
        // 90 + 100) % 100 + 1 = 20 elements.
        return static_cast<int>((f.end - f.start + period) % period) + 1;
    };
    for (int first = 0; first < readingCount_; ++first) {
        if (readings_[first].slot != 0) continue;
        std::array<int, kMessageSlots + 1> starts{};
        std::array<std::array<char, kPayloadLength>, kMessageSlots> payload{};
        int covered = 0;
        const ChosenFrame* at = &readings_[first];
        for (int k = 0; k < kMessageSlots && at; ++k) {
            starts[k] = static_cast<int>(at->start);
            payload[k] = at->payload;
            covered += length(*at);
            const int next = static_cast<int>((at->end + 1) % period);
            if (next == starts[0]) {
                // Coming back to frame 0's start is not enough, since the frames may have gone
                // round more than once: their lengths must add up to one period.
                if (covered != period) break;
                starts[k + 1] = starts[0];
                starts_ = starts;
                payload_ = payload;
                frames_ = k + 1;
                return true;
            }
            const ChosenFrame* following = nullptr;
            for (int r = 0; r < readingCount_ && !following; ++r)
                if (readings_[r].slot == k + 1 && readings_[r].start == next) following = &readings_[r];
            at = following;
        }
    }
    return false;
}

void MessageCycle::Confirm(const ChosenFrame& frame) {
    if (!known_ || confirmed_ || frame.repeat || frame.start < 0) return;
    confirmed_ = Agrees(frame);
}

bool MessageCycle::Agrees(const ChosenFrame& frame) const {
    if (!known_) return true;
    return frame.slot < frames_ && frame.payload == payload_[frame.slot] && frame.start >= 0 &&
           Near(frame.start, starts_[frame.slot]) && Near(frame.end + 1, starts_[frame.slot + 1]);
}

bool MessageCycle::Near(std::int64_t element, int place) const {
    // The second modulo lifts a negative remainder. At period 100, element 99 lies 98 past place
    // 1, which is also 2 before it and so within kSlack.
    const int offset = static_cast<int>(((element - place) % period_ + period_) % period_);
    return offset <= kSlack || period_ - offset <= kSlack;
}

bool MessageCycle::Fits(int slot, std::int64_t start, std::int64_t end) const {
    if (!Known()) return true;
    if (slot >= frames_) return false;
    if (start >= 0 && !Near(start, starts_[slot])) return false;
    return Near(end + 1, starts_[slot + 1]);
}

bool MessageCycle::FitsCombined(const ChosenFrame& combined) const {
    if (!Known()) return true;
    return combined.slot < frames_ && combined.start == starts_[combined.slot] &&
           (combined.end + 1) % period_ == starts_[combined.slot + 1];
}

}  // namespace quellmark
