#include "tools/MessageReport.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "station/operating/ReportMeasures.h"
#include "tools/JsonText.h"

namespace quellmark {

MessageReport::MessageReport()
    : messages_([this](const MessageRow& row, PeriodMessages::Change change) {
          if (change != PeriodMessages::Change::Finished) return;
          rows_.push_back({std::chrono::duration<double>(row.start.time_since_epoch()).count(), std::string(row.Text()),
                           row.frames, row.pings, row.strongestDb});
      }) {}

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
        json += "}";
    }
    json += "]";
}

void MessageReport::PrintTable(std::ostream& out) const {
    out << "Messages: " << rows_.size() << "\n";
    if (rows_.empty()) return;
    out << "  start s  frames  pings  peak dB  text\n";
    for (const Entry& row : rows_) {
        char line[64];
        std::snprintf(line, sizeof line, "%9.0f  %6d  %5d  %7.1f  ", row.start, row.frames, row.pings, row.peakDb);
        out << line << row.text << '\n';
    }
}

}  // namespace quellmark
