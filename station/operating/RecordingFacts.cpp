/*
 * Writes the facts of a recording as a JSON file beside it and reads a short summary back.
 * RecordingFactsJson builds the whole text by hand, and WriteRecordingFacts puts it in place
 * through a temporary file. ReadRecordingSummary is no general JSON reader: it finds fields by the
 * exact spelling and spacing that the writer uses, and relies on the recording's own fields
 * standing before the lists. Writer and reader therefore have to be changed together.
 */
#include "station/operating/RecordingFacts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "station/operating/UtcText.h"

namespace quellmark {
namespace {

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // An escape takes six characters and the closing null.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendFixed(std::string& out, double value, int decimals) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out += text;
}

long long Millis(UtcTime time) {
    // Rounds down, also for times before 1970, where a plain cast would round towards zero.
    return std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
}

// The text after `"key": ` at its first place in `json`, up to the next
// comma or brace (a number or null), or the string's contents.
std::optional<std::string> Field(const std::string& json, const std::string& key) {
    // The closing quote is part of the marker, so "start" does not match "start_ms"; the single
    // space after the colon must match the writer's.
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = json.find(marker);
    if (at == std::string::npos) return std::nullopt;
    std::size_t from = at + marker.size();
    if (from < json.size() && json[from] == '"') {
        const std::size_t end = json.find('"', from + 1);
        if (end == std::string::npos) return std::nullopt;
        return json.substr(from + 1, end - from - 1);
    }
    // For a dial written as 144360000 and followed by a comma, this returns "144360000"; an unset
    // one comes back as the word null.
    const std::size_t end = json.find_first_of(",}", from);
    if (end == std::string::npos) return std::nullopt;
    return json.substr(from, end - from);
}

}  // namespace

std::string RecordingFactsJson(const RecordingFacts& f) {
    std::string out = "{\"start\": ";
    AppendString(out, FormatUtcStamp(f.start).View());
    out += ", \"start_ms\": " + std::to_string(Millis(f.start));
    out += ", \"sample_rate\": " + std::to_string(f.sampleRate) + ", \"dial_hz\": ";
    // An unknown dial is written as null rather than left out, so the field is present in every
    // file; the reader treats null as no dial.
    if (f.dialHz) {
        AppendFixed(out, *f.dialHz, 0);
    } else {
        out += "null";
    }
    out += ", \"mode\": ";
    AppendString(out, f.mode);
    out += ", \"my_call\": ";
    AppendString(out, f.myCall);
    out += ", \"my_grid\": ";
    AppendString(out, f.myGrid);
    out += ", \"receiver\": ";
    AppendString(out, f.receiver);
    out += ",\n \"pings\": [";
    for (std::size_t i = 0; i < f.pings.size(); ++i) {
        const RecordedPing& p = f.pings[i];
        // The comma goes before each entry but the first, since JSON allows none after the last.
        // An empty list closes at once as [].
        out += i > 0 ? ",\n  {\"start\": " : "\n  {\"start\": ";
        AppendString(out, FormatUtcStamp(p.start).View());
        out += ", \"offset_s\": ";
        // Seconds from the start of the recording, so that the ping can be found in the file:
        // 12.3456 s is written as 12.346.
        AppendFixed(out, std::chrono::duration<double>(p.start - f.start).count(), 3);
        out += ", \"duration_s\": ";
        AppendFixed(out, p.durationSeconds, 3);
        out += ", \"peak_db\": ";
        AppendFixed(out, p.peakDb, 1);
        out += ", \"text\": ";
        AppendString(out, p.text);
        out += ", \"frames\": [";
        // Cuts the joined frames into pieces of kFrameChars; a shorter rest at the end is left
        // out.
        for (std::size_t at = 0; at + kFrameChars <= p.frames.size(); at += kFrameChars) {
            if (at > 0) out += ", ";
            AppendString(out, std::string_view(p.frames).substr(at, kFrameChars));
        }
        out += "]}";
    }
    out += "],\n \"messages\": [";
    for (std::size_t i = 0; i < f.messages.size(); ++i) {
        const RecordedRow& r = f.messages[i];
        out += i > 0 ? ",\n  {\"text\": " : "\n  {\"text\": ";
        AppendString(out, r.text);
        out += ", \"frames\": " + std::to_string(r.frames) + ", \"pings\": " + std::to_string(r.pings) +
               ", \"peak_db\": ";
        AppendFixed(out, r.peakDb, 1);
        out += "}";
    }
    out += "]}\n";
    return out;
}

std::string RecordingFactsPath(const std::string& recordingPath) {
    const std::size_t dot = recordingPath.rfind('.');
    const std::size_t slash = recordingPath.rfind('/');
    // A dot counts only within the last path component: "x/a.wav" gives "x/a.json", while
    // "rec.d/a" has its dot before the slash and gives "rec.d/a.json".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? recordingPath.substr(0, dot) : recordingPath) + ".json";
}

std::string WriteRecordingFacts(const std::string& recordingPath, const RecordingFacts& facts) {
    const std::string path = RecordingFactsPath(recordingPath);
    // The text is written under another name first, so that a failed write leaves an existing
    // facts file as it was.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << RecordingFactsJson(facts);
        // Brings buffered output to the file now, so that a full disk shows in the stream's state
        // before it is tested.
        out.flush();
        if (!out) {
            ::unlink(part.c_str());
            return "Cannot write " + path;
        }
    }
    // The stream was closed at the end of its block, before this. The rename replaces an existing
    // facts file in one step, so a reader finds either the old text or the new one. An empty
    // result means success.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
        return "Cannot write " + path;
    }
    return {};
}

std::optional<RecordingSummary> ReadRecordingSummary(const std::string& recordingPath) {
    std::ifstream in(RecordingFactsPath(recordingPath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    // Only the fields before the first list: the pings have starts of their own.
    const std::string head = json.substr(0, json.find('['));
    RecordingSummary summary;
    if (const auto dial = Field(head, "dial_hz"); dial && *dial != "null") {
        char* end = nullptr;
        const double hz = std::strtod(dial->c_str(), &end);
        // The dial stays empty when no number could be read or when it is zero or negative.
        if (end != dial->c_str() && hz > 0) summary.dialHz = hz;
    }
    summary.mode = Field(head, "mode").value_or("");
    summary.start = Field(head, "start").value_or("");
    // A mode alone is not enough: without a dial and a start the file counts as having no summary.
    if (!summary.dialHz && summary.start.empty()) return std::nullopt;
    return summary;
}

}  // namespace quellmark
