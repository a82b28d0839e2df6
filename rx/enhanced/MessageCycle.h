#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "core/FrameCheck.h"
#include "rx/FrameValidator.h"
#include "rx/enhanced/CycleCombiner.h"
#include "rx/enhanced/FrameChooser.h"

namespace quellmark {

// What the receiver knows of the message's cycle: its period in elements,
// where each of its frames starts in it and which frame is the last.
//
// Input: once per block the combined cycle's readings (Offer, then Settle
// with the period they were read at); every frame read on its own (Confirm).
// Output: whether a reading can be a frame of this message (Fits), and how
// many frames the message has (Frames).
//
// The cycle counts as known when the combined readings chain all the way
// round: frames 0 to N - 1, each starting where the one before ended, the
// last ending where frame 0 starts, together exactly one period. One check
// character in 47 matches by chance, so N of them in that order are no
// accident. Until then nothing is refused.
// Elements counted before the last Forget (the station's own transmission,
// a message line reset) still fill the combined cycle for a while; a chain
// read there may be the message before, so it is used only once a frame read
// on its own since then has confirmed it (same slot, same payload, same
// place in the cycle).
// A reading that starts elsewhere in the cycle, ends elsewhere, or names a
// slot past the last is then no frame of this message. Knowledge ends when
// the combiner's period changes or is lost, or when the caller finds a frame
// that contradicts it and is too sure to be a misreading (a new message).
class MessageCycle {
public:
    // How far (elements) a frame read on its own may lie from the place the
    // cycle gives it: the element timing may slip by one now and then.
    static constexpr int kSlack = 2;

    // Starts a block's combined readings.
    void Begin() { readingCount_ = 0; }
    void Offer(const ChosenFrame& combined);
    // Ends the block's readings, read at `period` (0: none stood out): a
    // chain all the way round (re)sets the cycle.
    void Settle(int period);
    // The block's combined readings, as offered.
    std::span<const ChosenFrame> Readings() const {
        return {readings_.data(), static_cast<std::size_t>(readingCount_)};
    }
    // A frame read on its own (or copied from an expected message), its start
    // and end as counted by the combiner.
    void Confirm(const ChosenFrame& frame);
    void Forget();

    bool Known() const { return known_ && confirmed_; }
    int Period() const { return period_; }
    // The message's frames (Known only).
    int Frames() const { return frames_; }
    // Whether a frame of `slot` from element `start` to element `end` (its
    // check's separator) can belong to the message; always when not known.
    // A start below 0 is not checked.
    bool Fits(int slot, std::int64_t start, std::int64_t end) const;
    // Whether a frame is one of the chain's (slot, place and payload) when a
    // chain was read, confirmed or not; always when none was.
    bool Agrees(const ChosenFrame& frame) const;
    // The same for a reading of the combined cycle (places in the cycle).
    bool FitsCombined(const ChosenFrame& combined) const;
    // The payload of the slot in the chain (Known only).
    const std::array<char, kPayloadLength>& Payload(int slot) const { return payload_[slot]; }

private:
    static constexpr int kMostReadings = CycleCombiner::kMaxCharacters;

    bool Near(std::int64_t element, int place) const;
    bool FindChain();

    std::array<ChosenFrame, kMostReadings> readings_{};
    int readingCount_ = 0;
    int readPeriod_ = 0;  // of the readings

    int period_ = 0;
    int frames_ = 0;
    std::array<int, kMessageSlots + 1> starts_{};  // frame k's first element; [frames_] = starts_[0]
    std::array<std::array<char, kPayloadLength>, kMessageSlots> payload_{};
    bool known_ = false;
    bool confirmed_ = false;
};

}  // namespace quellmark
