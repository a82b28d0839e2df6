#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/OnAir.h"
#include "station/operating/Clock.h"

namespace quellmark {

// What is known of a kept period recording, written beside it as NAME.json
// (20270103_062930.wav: 20270103_062930.json) so that a folder of them is a
// data set: the period's UTC start, the sample rate, the rig's dial and mode
// when they were read back, the own call and grid, the receiver, and the
// pings and message rows of that period.
struct RecordedPing {
    UtcTime start{};
    double durationSeconds = 0;
    double peakDb = 0;
    std::string text;
    std::string frames;  // 10 characters each, back to back
};
struct RecordedRow {
    UtcTime start{};
    std::string text;
    int frames = 0;
    int pings = 0;
    double peakDb = 0;
};
struct RecordingFacts {
    UtcTime start{};
    int sampleRate = kDeviceSampleRate;
    std::optional<double> dialHz;
    std::string mode;  // the rig's, e.g. "USB"; empty when not read
    std::string myCall;
    std::string myGrid;
    std::string receiver;  // "standard" or "enhanced"
    std::vector<RecordedPing> pings;
    std::vector<RecordedRow> messages;
};

// The JSON text, one object: start (UTC text), start_ms, sample_rate,
// dial_hz (null when not known), mode, my_call, my_grid, receiver, pings
// [{start, offset_s, duration_s, peak_db, text, frames}], messages [{text,
// frames, pings, peak_db}].
std::string RecordingFactsJson(const RecordingFacts& facts);

// "DIR/NAME.json" for "DIR/NAME.wav".
std::string RecordingFactsPath(const std::string& recordingPath);

// Writes the facts beside the recording (through a temporary file renamed
// over it); on failure the reason.
std::string WriteRecordingFacts(const std::string& recordingPath, const RecordingFacts& facts);

// What File > Open recording shows of a recording's facts file, when one
// lies beside it: the dial and mode, and the UTC start as written.
struct RecordingSummary {
    std::optional<double> dialHz;
    std::string mode;
    std::string start;
};
std::optional<RecordingSummary> ReadRecordingSummary(const std::string& recordingPath);

}  // namespace quellmark
