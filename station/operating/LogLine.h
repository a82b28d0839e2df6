#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "station/operating/Clock.h"

namespace quellmark {

// One line of the station log, built in place without allocating:
//   YYYY-MM-DD HH:MM:SS.mmm EVENT key=value key=value ... key="text"
// Words are plain; texts are quoted, with '"', '\' and bytes outside
// printable ASCII written as \xNN, so that a line is always one line. A line
// longer than the buffer is cut and ends in "...".
class LogLine {
public:
    static constexpr std::size_t kCapacity = 1024;

    LogLine(UtcTime time, std::string_view event);

    LogLine& Word(std::string_view key, std::string_view value);
    LogLine& Number(std::string_view key, long long value);
    LogLine& Fixed(std::string_view key, double value, int decimals);
    LogLine& Text(std::string_view key, std::string_view text);

    // The finished line, ending in a line feed.
    std::string_view View();

private:
    void Put(std::string_view text);
    void Put(char c);

    std::array<char, kCapacity> chars_{};
    std::size_t size_ = 0;
    bool cut_ = false;
};

}  // namespace quellmark
