#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station/operating/Clock.h"

namespace quellmark::udp {

// The byte layout of the loggers' UDP protocol: Qt's data stream at its
// Qt 5.4 version, big-endian. A string is a byte count (0xffffffff for a
// null one) and the UTF-8 bytes; a time is milliseconds since midnight; a
// date and time is the Julian day (64 bits), the time and a time spec byte
// (1: UTC); a real number is an IEEE double; a bool one byte.
class WireWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void U64(std::uint64_t value);
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void Double(double value);
    void Utf8(std::string_view text);
    void NullUtf8() { U32(0xffffffffu); }
    void OptionalUtf8(const std::optional<std::string>& text) { text ? Utf8(std::string_view(*text)) : NullUtf8(); }
    void TimeOfDay(std::uint32_t millis) { U32(millis); }
    void DateTime(UtcTime time);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads the same layout from a datagram; every read past its end, or of a
// string longer than what is left, fails, and the reader stays failed.
class WireReader {
public:
    WireReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == size_; }
    std::uint8_t U8();
    bool Bool() { return U8() != 0; }
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64();
    double Double();
    // A null string reads as empty.
    std::string Utf8();
    // Qt's colour: spec byte, then alpha, red, green, blue and padding as
    // 16-bit values; `valid` false for the invalid colour (spec 0).
    struct Colour {
        bool valid = false;
        std::uint8_t red = 0, green = 0, blue = 0;
    };
    Colour QtColour();

private:
    bool Need(std::size_t count);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Milliseconds since the UTC midnight before `time`.
std::uint32_t MillisOfDay(UtcTime time);

}  // namespace quellmark::udp
