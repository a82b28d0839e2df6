#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "rx/Receiver.h"
#include "station/operating/PingDetector.h"

namespace quellmark {

// decode --pings: the pings of a file, found as the station finds them (runs
// of carrier-present blocks), with their start in seconds into the file.
class PingReport {
public:
    PingReport();
    void Add(const BlockReport& report, std::int64_t block);
    void Finish();

    // `, "pings": [{"start", "duration", "peak_db", "df", "text", "frames": [...]}]`, "df" (whole Hz
    // off frequency) only from a receiver that estimates it, "expected" (how
    // many of the frames were copied from expected messages) only when any
    void AppendJson(std::string& json) const;
    // A table, one ping per line.
    void PrintTable(std::ostream& out) const;

private:
    struct Entry {
        double start;
        double duration;
        double peakDb;
        std::string text;
        std::vector<std::string> frames;
        std::optional<double> offsetHz;
        int expected = 0;  // frames copied from expected messages
    };
    void Keep(const Ping& ping);

    PingDetector detector_;
    std::vector<Entry> pings_;
};

}  // namespace quellmark
