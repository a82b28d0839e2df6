/*
 * Turns values into the protocol's big-endian bytes and back. The writer appends to a vector it
 * owns. The reader moves a cursor over bytes it does not own, which must outlive it. Its
 * fixed-size reads ask Need first and give zero on failure; since a failure sticks, a caller may
 * read a whole message and check Ok() once at the end.
 */
#include "station/network/WireStream.h"

#include <bit>
#include <chrono>

namespace quellmark::udp {
namespace {

// The Julian day number of 1970-01-01.
constexpr std::int64_t kJulianDayOfEpoch = 2440588;

}  // namespace

void WireWriter::U32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WireWriter::U64(std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WireWriter::Double(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void WireWriter::Utf8(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void WireWriter::DateTime(UtcTime time) {
    using namespace std::chrono;
    // floor, not truncation, so a time before 1970 still falls on the midnight before it.
    const auto day = floor<days>(time);
    // Day 0 of the system clock becomes 2440588, 1970-01-02 becomes 2440589.
    I64(day.time_since_epoch().count() + kJulianDayOfEpoch);
    TimeOfDay(MillisOfDay(time));
    U8(1);  // UTC
}

std::uint32_t MillisOfDay(UtcTime time) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(time);
    return static_cast<std::uint32_t>((millis - floor<days>(millis)).count());
}

bool WireReader::Need(std::size_t count) {
    // Compared with what is left instead of adding `count` to `at_`, which could wrap around for a
    // huge count.
    if (!ok_ || size_ - at_ < count) ok_ = false;
    return ok_;
}

std::uint8_t WireReader::U8() { return Need(1) ? data_[at_++] : 0; }

std::uint32_t WireReader::U32() {
    if (!Need(4)) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | data_[at_++];
    return value;
}

std::uint64_t WireReader::U64() {
    if (!Need(8)) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = value << 8 | data_[at_++];
    return value;
}

double WireReader::Double() { return std::bit_cast<double>(U64()); }

std::string WireReader::Utf8() {
    const std::uint32_t count = U32();
    // The null marker must be caught before Need, which would take it for a length and fail the
    // reader.
    if (!ok_ || count == 0xffffffffu) return {};
    if (!Need(count)) return {};
    std::string text(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return text;
}

WireReader::Colour WireReader::QtColour() {
    Colour colour;
    const std::uint8_t spec = U8();
    U16();  // alpha
    // Qt keeps 16 bits a component; the top byte is the 8-bit value.
    colour.red = static_cast<std::uint8_t>(U16() >> 8);
    colour.green = static_cast<std::uint8_t>(U16() >> 8);
    colour.blue = static_cast<std::uint8_t>(U16() >> 8);
    U16();  // padding
    // Tested after the last read, so a colour cut short anywhere is not valid.
    colour.valid = ok_ && spec != 0;
    return colour;
}

std::uint16_t WireReader::U16() {
    if (!Need(2)) return 0;
    const auto value = static_cast<std::uint16_t>(data_[at_] << 8 | data_[at_ + 1]);
    at_ += 2;
    return value;
}

}  // namespace quellmark::udp
