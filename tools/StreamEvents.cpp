/*
 * Turns decoded blocks into lines of JSON. Each block report first yields its frame lines, then
 * its measures feed two accumulators: one groups blocks into pings, the other into 30-second
 * message rows, and each gives back a result when a ping or a period is over. Every line is built
 * in the shared buffer between BeginLine and EndLine, so one line must be ended before the next
 * begins. Blocks must come in time order, with Finish once after the last.
 */
#include "tools/StreamEvents.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/OnAir.h"
#include "station/operating/ReportMeasures.h"
#include "station/operating/UtcText.h"
#include "tools/JsonText.h"

namespace quellmark {
namespace {

const Duration kBlockDuration = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kBlockSeconds));

}  // namespace

// The callback keeps this object's address, so the object has to stay where it was built. Changes
// to a row still in progress write nothing.
StreamEvents::StreamEvents(std::ostream& out)
    : out_(out),
      pings_(kBlockDuration),
      rows_([this](const MessageRow& row, PeriodMessages::Change change) {
          if (change == PeriodMessages::Change::Finished) WriteRow(row);
      }) {
    line_.reserve(4096);
}

// Within one block the lines come out as frames, then the finished row, then a ping that has just
// ended.
void StreamEvents::Block(const BlockReport& report, UtcTime start) {
    Frames(report, start);
    const BlockMeasures measures = MeasuresOf(report, start);
    // The row of the period before goes out at the first block of this one.
    rows_.AddBlock(ThirtySecondSpanStart(start), measures);
    if (const Ping* ping = pings_.Add(measures)) WritePing(*ping);
}

// No measures are taken from the last report, so its frames get lines but enter neither the ping
// nor the row.
void StreamEvents::Finish(const BlockReport& last, UtcTime end) {
    Frames(last, end);
    if (const Ping* ping = pings_.Finish()) WritePing(*ping);
    rows_.Finish();
}

// The report's frames lie back to back, ordered plain, expected, combined, and the two counts mark
// off the tail. With 5 frames, 2 combined and 1 expected, frames 0 and 1 are plain, 2 is expected,
// 3 and 4 are combined. The two counts together must not exceed the total, or the unsigned
// subtraction wraps.
void StreamEvents::Frames(const BlockReport& report, UtcTime time) {
    const std::size_t count = report.frames.size() / kFrameChars;
    const std::size_t firstCombined = count - static_cast<std::size_t>(report.combinedFrames);
    const std::size_t firstExpected = firstCombined - static_cast<std::size_t>(report.expectedFrames);
    for (std::size_t i = 0; i < count; ++i) {
        BeginLine("frame", time);
        line_ += ", \"frame\": ";
        AppendJsonString(line_, report.frames.substr(i * kFrameChars, kFrameChars));
        line_ += i >= firstCombined ? ", \"combined\": true" : ", \"combined\": false";
        if (i >= firstExpected && i < firstCombined) line_ += ", \"expected\": true";
        EndLine();
    }
}

// The df key is left out when the ping has no offset, which differs from an offset of 0. Halves
// round away from zero: -2.5 gives -3.
void StreamEvents::WritePing(const Ping& ping) {
    BeginLine("ping", ping.start);
    line_ += ", \"duration\": ";
    AppendJsonFixed(line_, std::chrono::duration<double>(ping.duration).count(), 3);
    line_ += ", \"peak_db\": ";
    AppendJsonFixed(line_, ping.peakDb, 1);
    if (ping.offsetHz) line_ += ", \"df\": " + std::to_string(std::lround(*ping.offsetHz));
    line_ += ", \"text\": ";
    AppendJsonString(line_, ping.text.View());
    line_ += ", \"frames\": [";
    const std::string_view frames = ping.frames.View();
    // The bound admits whole frames only; a shorter tail would be left out.
    for (std::size_t i = 0; i + kFrameChars <= frames.size(); i += kFrameChars) {
        if (i > 0) line_ += ", ";
        AppendJsonString(line_, frames.substr(i, kFrameChars));
    }
    line_ += "]";
    EndLine();
}

void StreamEvents::WriteRow(const MessageRow& row) {
    BeginLine("message", row.start);
    line_ += ", \"text\": ";
    AppendJsonString(line_, row.Text());
    line_ += ", \"frames\": " + std::to_string(row.frames) + ", \"pings\": " + std::to_string(row.pings) +
             ", \"peak_db\": ";
    AppendJsonFixed(line_, row.strongestDb, 1);
    line_ += ", \"longest_ping\": ";
    AppendJsonFixed(line_, row.longestPingSeconds, 3);
    if (row.offsetHz) line_ += ", \"df\": " + std::to_string(std::lround(*row.offsetHz));
    // Written only when above zero, so a reader takes a missing key as none.
    if (const int copied = ExpectedOnlySlots(row); copied > 0)
        line_ += ", \"expected_slots\": " + std::to_string(copied);
    EndLine();
}

// Leaves the object open: each later field brings its own leading comma and EndLine adds the
// brace. The event name is not escaped, so it must be a plain literal. The floor rounds down on
// both sides of 1970.
void StreamEvents::BeginLine(const char* event, UtcTime time) {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
    line_.clear();
    line_ += "{\"event\": \"";
    line_ += event;
    line_ += "\", \"utc_ms\": " + std::to_string(ms) + ", \"utc\": \"";
    line_ += FormatUtcStamp(time).View();
    line_ += "\"";
}

// The flush lets a reader on a pipe see the line at once, and a failed write or flush leaves the
// stream in the state that Healthy() reports.
void StreamEvents::EndLine() {
    line_ += "}\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    out_.flush();
}

}  // namespace quellmark
