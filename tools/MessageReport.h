#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "rx/BlockReceiver.h"
#include "station/operating/PeriodMessages.h"

namespace quellmark {

// decode --messages: what the station's message list shows for a file, one
// row per 30-second span of it (from its start), assembled only from the
// frames validated in that span, with the pings that carried it.
class MessageReport {
public:
    MessageReport();
    void Add(const BlockReport& report, std::int64_t block);
    void Finish();

    // `, "messages": [{"start", "text", "frames", "pings", "peak_db", "df"}]`, "df" (whole Hz off
    // frequency) only from a receiver that estimates it, "expected_slots" (how
    // many slots rest on copies of expected messages only) only when any
    void AppendJson(std::string& json) const;
    // A table, one row per line.
    void PrintTable(std::ostream& out) const;

private:
    struct Entry {
        double start;
        std::string text;
        int frames;
        int pings;
        double peakDb;
        std::optional<double> offsetHz;
        int expectedSlots = 0;  // slots resting on copies of expected messages only
    };

    PeriodMessages messages_;
    std::vector<Entry> rows_;
};

}  // namespace quellmark
