#pragma once
#include <ostream>
#include <string>

#include "rx/BlockReceiver.h"
#include "station/operating/Clock.h"
#include "station/operating/PeriodMessages.h"
#include "station/operating/PingDetector.h"

namespace quellmark {

// The events of "stream", one JSON object a line, each flushed as soon as it
// is known: a validated frame when its block is decoded, a ping when it ends,
// a period's message row when the first block of a later period arrives (or
// the input ends). Times are UTC milliseconds since the epoch ("utc_ms") and
// the same as text ("utc"). The line buffer is reused, so a long run does not
// grow.
class StreamEvents {
public:
    explicit StreamEvents(std::ostream& out);

    // One decoded block whose first sample is at `start`.
    void Block(const BlockReport& report, UtcTime start);
    // The end of the input at `end`: what the receiver still held (frames
    // only; as for a recording, they count for no ping and no row), then the
    // ping and the row in progress.
    void Finish(const BlockReport& last, UtcTime end);

    // False once a line could not be written.
    bool Healthy() const { return static_cast<bool>(out_); }

private:
    void Frames(const BlockReport& report, UtcTime time);
    void WritePing(const Ping& ping);
    void WriteRow(const MessageRow& row);
    void BeginLine(const char* event, UtcTime time);
    void EndLine();

    std::ostream& out_;
    std::string line_;
    PingDetector pings_;
    PeriodMessages rows_;
};

}  // namespace quellmark
