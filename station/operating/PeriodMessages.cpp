/*
 * Turns the blocks of each receive period into one message row. AddBlock opens a row when the
 * period start changes, follows the run of carrier blocks and passes each frame to AddFrame, which
 * counts it for its payload and has Choose rewrite that slot of the line. The figures of the run
 * in progress are held outside the row, so that Close can split one run between two periods. The
 * listener is handed the row that is still being built, by reference, so it must copy what it
 * wants to keep.
 */
#include "station/operating/PeriodMessages.h"

#include <algorithm>

namespace quellmark {

UtcTime ThirtySecondSpanStart(UtcTime time) {
    using namespace std::chrono;
    constexpr Duration span = duration_cast<Duration>(seconds(30));
    const Duration since = floor<seconds>(time).time_since_epoch();
    // Integer division drops the remainder: 47 s gives 47 / 30 = 1, so 30 s. It rounds towards
    // zero, so -10 s gives 0, which lies after the time and is moved back to -30 s.
    Duration start = since / span * span;
    if (start > since) start -= span;  // before 1970
    return UtcTime(start);
}

bool HoldsWord(std::string_view text, std::string_view call) {
    if (call.empty()) return false;
    const auto boundary = [](char c) { return c == ' ' || c == kGapCharacter; };
    // The search resumes one character on after a rejected place: in "CAB AB" the call "AB" fails
    // at 1, behind a 'C', and is found at 4.
    for (std::size_t at = text.find(call); at != std::string_view::npos; at = text.find(call, at + 1)) {
        const std::size_t end = at + call.size();
        if ((at == 0 || boundary(text[at - 1])) && (end == text.size() || boundary(text[end]))) return true;
    }
    return false;
}

void PeriodMessages::Start(UtcTime periodStart) {
    current_.open = true;
    current_.row = MessageRow{};
    current_.row.start = periodStart;
    current_.row.line.fill(kGapCharacter);
    for (auto& slot : current_.candidates) slot = {};
    current_.arrivals = 0;
}

void PeriodMessages::AddFrame(std::string_view frame, bool expected) {
    // The first character is the slot number as a digit; the payload follows it.
    if (frame.size() != kFrameLength || frame[0] < '0' || frame[0] > '9') return;
    const int slot = frame[0] - '0';
    std::array<Candidate, kCandidates>& candidates = current_.candidates[static_cast<std::size_t>(slot)];
    const std::string_view payload = frame.substr(1, kPayloadLength);
    ++current_.arrivals;
    Candidate* target = nullptr;
    for (Candidate& c : candidates) {
        if (c.count > 0 && std::string_view(c.payload.data(), c.payload.size()) == payload) target = &c;
    }
    // Unused places have count 0 and so go first. With counts 2, 1, 1 last seen at 5, 3, 4, the
    // place seen at 3 is given up, and its payload would start again from a count of 1.
    if (target == nullptr) {
        // A new payload takes a free place, else the place of the least seen.
        target = &*std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.count != b.count ? a.count < b.count : a.last < b.last;
        });
        std::copy(payload.begin(), payload.end(), target->payload.begin());
        target->count = 0;
        target->read = 0;
    }
    ++target->count;
    if (!expected) ++target->read;
    target->last = current_.arrivals;
    ++current_.row.frames;
    current_.row.slots = std::max(current_.row.slots, slot + 1);
    Choose(slot);
}

void PeriodMessages::Choose(int slot) {
    const auto& candidates = current_.candidates[static_cast<std::size_t>(slot)];
    // The same ordering as for replacement, taken from the other end. Arrival numbers are distinct
    // within a period, so two used places never tie.
    const Candidate& best = *std::max_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.count != b.count ? a.count < b.count : a.last < b.last;
    });
    std::copy(best.payload.begin(), best.payload.end(),
              current_.row.line.begin() + static_cast<std::ptrdiff_t>(slot) * kPayloadLength);
    // One frame read on its own is enough to clear the mark for the winning payload; the mark can
    // return if another payload wins.
    current_.row.expectedOnly[static_cast<std::size_t>(slot)] = best.read == 0;
}

void PeriodMessages::EndPing() {
    if (pinging_ && pingFrames_ > 0) {
        MessageRow& row = current_.row;
        // The first ping sets the value outright: the row starts at 0, and a maximum with 0 would
        // hide a strength of -2 dB.
        row.strongestDb = row.pings == 0 ? pingPeakDb_ : std::max(row.strongestDb, pingPeakDb_);
        row.longestPingSeconds = std::max(row.longestPingSeconds, pingBlocks_ * kBlockSeconds);
        ++row.pings;
        if (listener_) listener_(row, Change::Updated);
    }
    pinging_ = false;
    pingFrames_ = 0;
    pingBlocks_ = 0;
}

void PeriodMessages::Close() {
    if (!current_.open) return;
    const bool pingRunsOn = pinging_;
    EndPing();
    // A ping that goes on counts in the next period with its blocks there.
    pinging_ = pingRunsOn;
    // As pinging_ stays set, the next block takes a maximum with this value; it is low enough that
    // the old period's peak cannot carry over.
    pingPeakDb_ = -1e9;
    pingBlocks_ = 0;
    current_.open = false;
    if (current_.row.frames > 0 && listener_) listener_(current_.row, Change::Finished);
}

void PeriodMessages::AddBlock(UtcTime periodStart, const BlockMeasures& block) {
    // Any different start closes the row, an earlier one too, as after a clock set back.
    if (!current_.open || periodStart != current_.row.start) {
        Close();
        Start(periodStart);
    }
    if (!block.carrier) {
        EndPing();
    } else {
        const double strength = BlockStrengthDb(block);
        pingPeakDb_ = pinging_ ? std::max(pingPeakDb_, strength) : strength;
        pinging_ = true;
        ++pingBlocks_;
    }
    const std::string_view frames = block.frames;
    if (frames.empty()) return;
    if (block.offsetHz) current_.row.offsetHz = block.offsetHz;
    for (std::size_t at = 0, i = 0; at + kFrameLength <= frames.size(); at += kFrameLength, ++i) {
        const int index = static_cast<int>(i);
        // Frames are numbered from 0 within the block: with firstExpected 1 and expectedFrames 2,
        // frames 1 and 2 are the copies.
        AddFrame(frames.substr(at, kFrameLength),
                 index >= block.firstExpected && index < block.firstExpected + block.expectedFrames);
        if (pinging_) ++pingFrames_;
    }
    if (listener_) listener_(current_.row, Change::Updated);
}

void PeriodMessages::Finish() {
    Close();
    // Close lets a run go on into the next period; here it must end, so that the next carrier
    // block begins a new ping.
    pinging_ = false;
    pingFrames_ = 0;
}

}  // namespace quellmark
