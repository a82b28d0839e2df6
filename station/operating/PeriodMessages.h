#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/OnAir.h"
#include "rx/FrameValidator.h"
#include "station/operating/Clock.h"
#include "station/operating/PingDetector.h"

namespace quellmark {

// The character an unfilled slot shows in a message row: never sent on air.
inline constexpr char kGapCharacter = '_';

// What the other station sent in one receive period, assembled only from the
// frames validated in that period: slot s holds the payload validated most
// often for it (the latest of equals), a slot not validated shows gaps. Unlike
// the message line, nothing of an earlier period stays in it, so a new text
// shows alone from the period it is first heard in.
struct MessageRow {
    UtcTime start{};                           // the receive period's start
    std::array<char, kMessageLength> line{};   // kGapCharacter where unfilled
    int slots = 0;                             // 1 + the highest slot validated
    int frames = 0;                            // every validated frame, repeats included
    int pings = 0;                             // pings that validated a frame in the period
    double strongestDb = 0;                    // their strongest block there (0 without one)
    double longestPingSeconds = 0;             // the longest of them there
    std::optional<double> offsetHz;            // the receiver's offset estimate at the latest frame
    // Slots whose payload rests on copies of expected messages only (no
    // frame of it read on its own in the period).
    std::array<bool, kMessageSlots> expectedOnly{};
    std::string_view Text() const { return {line.data(), static_cast<std::size_t>(slots) * kPayloadLength}; }
    bool Filled(int slot) const { return line[static_cast<std::size_t>(slot) * kPayloadLength] != kGapCharacter; }
};

// How many of the row's filled slots rest on copies of expected messages only.
inline int ExpectedOnlySlots(const MessageRow& row) {
    int n = 0;
    for (int s = 0; s < row.slots; ++s)
        if (row.Filled(s) && row.expectedOnly[static_cast<std::size_t>(s)]) ++n;
    return n;
}

// The 30-second UTC span that holds `time`: the receive period when periods
// are not timed (recordings, message rows), and for the spans of a file.
UtcTime ThirtySecondSpanStart(UtcTime time);

// Whether `text` holds `call` as a word of its own (callsign highlighting,
// the contact tracker). An empty call is never held.
bool HoldsWord(std::string_view text, std::string_view call);

// Builds the message rows from the blocks of the receive chain, in the order
// they come. Frames count for the period of the block that validated them; a
// ping (a run of carrier-present blocks) counts for every period in which it
// validated a frame, with its strongest block there. A row is finished at the
// first block of a later period. Fixed size; allocates nothing.
class PeriodMessages {
public:
    enum class Change { Updated, Finished };
    // Told of every change of the current row and of each finished row; a
    // period without a validated frame gives no row.
    using Listener = std::function<void(const MessageRow& row, Change change)>;

    explicit PeriodMessages(Listener listener) : listener_(std::move(listener)) {}

    // One block of the period starting at `periodStart`.
    void AddBlock(UtcTime periodStart, const BlockMeasures& block);
    // Finishes the current row (a transmission starts, the input ends).
    void Finish();

private:
    static constexpr int kCandidates = 3;  // distinct payloads kept per slot
    struct Candidate {
        std::array<char, kPayloadLength> payload{};
        int count = 0;
        int read = 0;  // of them read on their own (not copies of expected messages)
        int last = 0;  // order of the latest arrival
    };
    struct Building {
        bool open = false;
        MessageRow row;
        std::array<std::array<Candidate, kCandidates>, kMessageSlots> candidates{};
        int arrivals = 0;
    };

    void Start(UtcTime periodStart);
    void AddFrame(std::string_view frame, bool expected);
    void Choose(int slot);
    void EndPing();
    void Close();

    Listener listener_;
    Building current_;
    // The carrier run in progress, as far as it lies in the current period.
    bool pinging_ = false;
    int pingFrames_ = 0;
    int pingBlocks_ = 0;
    double pingPeakDb_ = 0;
};

}  // namespace quellmark
