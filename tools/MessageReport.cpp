/*
 * Collects one row per finished 30-second span of a recording and prints the rows as JSON or as a
 * table. Add passes each block's measures to PeriodMessages, whose callback stores finished spans
 * in `rows_`. Finish must be called after the last block and before either output.
 */
#include "tools/MessageReport.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "station/operating/ReportMeasures.h"
#include "tools/JsonText.h"

namespace quellmark {

// The callback holds `this`, so the object must stay where it was constructed; RunDecode builds it
// in place.
MessageReport::MessageReport()
    : messages_([this](const MessageRow& row, PeriodMessages::Change change) {
          if (change != PeriodMessages::Change::Finished) return;
          rows_.push_back({std::chrono::duration<double>(row.start.time_since_epoch()).count(), std::string(row.Text()),
                           row.frames, row.pings, row.strongestDb, row.offsetHz, ExpectedOnlySlots(row)});
      }) {}

// The block index alone gives the time: block 200 starts at about 37.2 s and so belongs to the
// span that starts at 30 s.
void MessageReport::Add(const BlockReport& report, std::int64_t block) {
    // Times into the file, kept as times since the epoch, as in the station.
    const UtcTime start{std::chrono::duration_cast<Duration>(std::chrono::duration<double>(block * kBlockSeconds))};
    messages_.AddBlock(ThirtySecondSpanStart(start), MeasuresOf(report, start));
}

void MessageReport::Finish() { messages_.Finish(); }

void MessageReport::AppendJson(std::string& json) const {
    json += ", \"messages\": [";
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Entry& row = rows_[i];
        if (i > 0) json += ", ";
        json += "{\"start\": ";
        AppendJsonFixed(json, row.start, 0);
        json += ", \"text\": ";
        AppendJsonString(json, row.text);
        json += ", \"frames\": " + std::to_string(row.frames) + ", \"pings\": " + std::to_string(row.pings) +
                ", \"peak_db\": ";
        AppendJsonFixed(json, row.peakDb, 1);
        if (row.offsetHz) json += ", \"df\": " + std::to_string(std::lround(*row.offsetHz));
        if (row.expectedSlots > 0) json += ", \"expected_slots\": " + std::to_string(row.expectedSlots);
        json += "}";
    }
    json += "]";
}

void MessageReport::PrintTable(std::ostream& out) const {
    out << "Messages: " << rows_.size() << "\n";
    if (rows_.empty()) return;
    // The first row decides on the df column for the whole table; a later row without an offset
    // shows 0.
    const bool offsets = rows_.front().offsetHz.has_value();
    out << (offsets ? "  start s  frames  pings  peak dB  df Hz  text\n" : "  start s  frames  pings  peak dB  text\n");
    for (const Entry& row : rows_) {
        // Holds only the numeric columns; the text is streamed separately, so its length cannot
        // overrun or be cut.
        char line[80];
        if (offsets) {
            std::snprintf(line, sizeof line, "%9.0f  %6d  %5d  %7.1f  %5ld  ", row.start, row.frames, row.pings,
                          row.peakDb, std::lround(row.offsetHz.value_or(0.0)));
        } else {
            std::snprintf(line, sizeof line, "%9.0f  %6d  %5d  %7.1f  ", row.start, row.frames, row.pings, row.peakDb);
        }
        out << line << row.text << '\n';
    }
}

}  // namespace quellmark
