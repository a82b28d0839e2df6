/*
 * Builds one log line in a fixed character array: a UTC stamp, the event, then key=value fields
 * added by chained calls. The characters all pass through Put, which drops what no longer fits and
 * marks the line as cut. View finishes the line with its newline, after "..." if it was cut.
 */
#include "station/operating/LogLine.h"

#include <cstdio>

#include "station/operating/UtcText.h"

namespace quellmark {

namespace {
constexpr std::size_t kTail = 4;  // room kept for "...\n"
}

LogLine::LogLine(UtcTime time, std::string_view event) {
    Put(FormatUtcStamp(time).View());
    Put(' ');
    Put(event);
}

void LogLine::Put(char c) {
    // Stops at size_ == kCapacity - 4, which leaves exactly the room View needs for three dots and
    // the newline.
    if (size_ + kTail >= kCapacity) {
        cut_ = true;
        return;
    }
    chars_[size_++] = c;
}

void LogLine::Put(std::string_view text) {
    for (char c : text) Put(c);
}

LogLine& LogLine::Word(std::string_view key, std::string_view value) {
    Put(' ');
    Put(key);
    Put('=');
    Put(value);
    return *this;
}

LogLine& LogLine::Number(std::string_view key, long long value) {
    // The longest long long, -9223372036854775808, takes 20 characters and the terminator, so 24
    // are enough.
    std::array<char, 24> digits{};
    const int n = std::snprintf(digits.data(), digits.size(), "%lld", value);
    return Word(key, std::string_view(digits.data(), static_cast<std::size_t>(n)));
}

LogLine& LogLine::Fixed(std::string_view key, double value, int decimals) {
    std::array<char, 32> digits{};
    const int n = std::snprintf(digits.data(), digits.size(), "%.*f", decimals, value);
    return Word(key, std::string_view(digits.data(), static_cast<std::size_t>(n)));
}

LogLine& LogLine::Text(std::string_view key, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Put(' ');
    Put(key);
    Put("=\"");
    for (char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and give a wrong index into
        // kHex. A quote becomes \x22, and the two UTF-8 bytes of é become \xC3\xA9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            const char escape[4] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            // An escape is written whole or not at all.
            if (size_ + sizeof escape + kTail >= kCapacity) {
                cut_ = true;
                break;
            }
            Put(std::string_view(escape, sizeof escape));
        } else {
            Put(c);
        }
    }
    Put('"');
    return *this;
}

std::string_view LogLine::View() {
    if (cut_) {
        for (char c : std::string_view("...")) chars_[size_++] = c;
        // Cleared so that a second call does not add the dots again.
        cut_ = false;
    }
    // The newline is not counted in size_, so a field added later overwrites it. The view points
    // into this object and must not outlive it.
    chars_[size_] = '\n';
    return {chars_.data(), size_ + 1};
}

}  // namespace quellmark
