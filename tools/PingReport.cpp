/*
 * Turns a stream of block reports into a list of finished pings and writes that list as JSON or as
 * a table. Each report goes through the detector; a ping it returns is copied into pings_, which
 * both writers only read. Blocks must be added in file order, and Finish called before writing, or
 * a ping still open at the end is missing.
 */
#include "tools/PingReport.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "core/OnAir.h"
#include "station/operating/ReportMeasures.h"
#include "tools/JsonText.h"

namespace quellmark {
namespace {

const Duration kBlockDuration =
    std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kBlockSeconds));


}  // namespace

PingReport::PingReport() : detector_(kBlockDuration) {}

// The times become plain seconds and the text is copied, so an entry no longer depends on the
// detector's object when the next block is added.
void PingReport::Keep(const Ping& ping) {
    Entry entry{std::chrono::duration<double>(ping.start.time_since_epoch()).count(),
                std::chrono::duration<double>(ping.duration).count(), ping.peakDb, std::string(ping.text.View()), {},
                ping.offsetHz, ping.expectedFrames};
    const std::string_view frames = ping.frames.View();
    // Cuts the joined frame text into pieces of kFrameChars; a shorter remainder is dropped, and
    // empty text gives no frames.
    for (std::size_t i = 0; i + kFrameChars <= frames.size(); i += kFrameChars)
        entry.frames.emplace_back(frames.substr(i, kFrameChars));
    pings_.push_back(std::move(entry));
}

void PingReport::Add(const BlockReport& report, std::int64_t block) {
    // Times into the file, kept as times since the epoch; exact to the block.
    const UtcTime start{std::chrono::duration_cast<Duration>(std::chrono::duration<double>(block * kBlockSeconds))};
    if (const Ping* ping = detector_.Add(MeasuresOf(report, start))) Keep(*ping);
}

void PingReport::Finish() {
    if (const Ping* ping = detector_.Finish()) Keep(*ping);
}

void PingReport::AppendJson(std::string& json) const {
    // The leading comma means this must follow another member inside an open JSON object.
    json += ", \"pings\": [";
    for (std::size_t i = 0; i < pings_.size(); ++i) {
        const Entry& p = pings_[i];
        if (i > 0) json += ", ";
        json += "{\"start\": ";
        AppendJsonFixed(json, p.start, 3);
        json += ", \"duration\": ";
        AppendJsonFixed(json, p.duration, 3);
        json += ", \"peak_db\": ";
        AppendJsonFixed(json, p.peakDb, 1);
        if (p.offsetHz) json += ", \"df\": " + std::to_string(std::lround(*p.offsetHz));
        json += ", \"text\": ";
        AppendJsonString(json, p.text);
        json += ", \"frames\": [";
        for (std::size_t f = 0; f < p.frames.size(); ++f) {
            if (f > 0) json += ", ";
            AppendJsonString(json, p.frames[f]);
        }
        json += "]";
        if (p.expected > 0) json += ", \"expected\": " + std::to_string(p.expected);
        json += "}";
    }
    json += "]";
}

void PingReport::PrintTable(std::ostream& out) const {
    out << "Pings: " << pings_.size() << "\n";
    if (pings_.empty()) return;
    // The first ping decides the columns for the whole table; a later ping without an offset
    // prints as 0.
    const bool offsets = pings_.front().offsetHz.has_value();
    out << (offsets ? "  start s  duration s  peak dB  df Hz  frames  text\n"
                    : "  start s  duration s  peak dB  frames  text\n");
    for (const Entry& p : pings_) {
        char row[80];
        if (offsets) {
            std::snprintf(row, sizeof row, "%9.3f  %10.3f  %7.1f  %5ld  %6zu  ", p.start, p.duration, p.peakDb,
                          std::lround(p.offsetHz.value_or(0.0)), p.frames.size());
        } else {
            std::snprintf(row, sizeof row, "%9.3f  %10.3f  %7.1f  %6zu  ", p.start, p.duration, p.peakDb,
                          p.frames.size());
        }
        // The text bypasses the fixed row buffer, so its length cannot cut it short.
        out << row << p.text << '\n';
    }
}

}  // namespace quellmark
