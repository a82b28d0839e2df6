/*
 * Formats UTC times as fixed-width text without allocating. Split breaks a time into calendar and
 * clock fields, and small writers then fill the character array from left to right, each returning
 * the position after its last character so that calls can be nested.
 */
#include "station/operating/UtcText.h"

namespace quellmark {

namespace {

struct UtcFields {
    unsigned year, month, day, hours, minutes, seconds, millis;
};

UtcFields Split(UtcTime time) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day from going negative: 1 ms before the
    // epoch becomes 23:59:59.999 on 1969-12-31.
    const auto millis = floor<milliseconds>(time);
    const auto days = floor<std::chrono::days>(millis);
    const year_month_day date(days);
    const auto msOfDay = static_cast<unsigned>((millis - days).count());
    // The remainder keeps the year within its four digits.
    return {static_cast<unsigned>(static_cast<int>(date.year())) % 10000, static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), msOfDay / 3600000, msOfDay / 60000 % 60, msOfDay / 1000 % 60,
            msOfDay % 1000};
}

// Writes `value` as exactly `width` decimal digits at `out`; returns the end.
char* Digits(char* out, unsigned value, int width) {
    // Fills from the right, so 7 in width 2 becomes "07"; digits beyond the width are dropped.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

char* Put(char* out, char c) {
    *out = c;
    return out + 1;
}

char* Separate(char* out, char separator) { return separator == '\0' ? out : Put(out, separator); }

// Year, month and day (4, 2 and 2 digits), `separator` between them ('\0':
// none).
char* Date(char* out, const UtcFields& f, char separator) {
    out = Separate(Digits(out, f.year, 4), separator);
    out = Separate(Digits(out, f.month, 2), separator);
    return Digits(out, f.day, 2);
}

// Hours, minutes and seconds (2 digits each), `separator` between them
// ('\0': none).
char* TimeOfDay(char* out, const UtcFields& f, char separator) {
    out = Separate(Digits(out, f.hours, 2), separator);
    out = Separate(Digits(out, f.minutes, 2), separator);
    return Digits(out, f.seconds, 2);
}

}  // namespace

UtcStamp FormatUtcStamp(UtcTime time) {
    const UtcFields f = Split(time);
    UtcStamp stamp;
    char* p = stamp.text.data();
    // The date and space take 11 characters, the time and point 9, the milliseconds 3: the 23 that
    // View() returns. The 24th stays zero.
    p = Put(Date(p, f, '-'), ' ');
    p = Put(TimeOfDay(p, f, ':'), '.');
    Digits(p, f.millis, 3);
    return stamp;
}

UtcFileStamp FormatUtcFileStamp(UtcTime time) {
    const UtcFields f = Split(time);
    UtcFileStamp stamp;
    // 8 digits, the underscore and 6 digits make the 15 characters of View().
    TimeOfDay(Put(Date(stamp.text.data(), f, '\0'), '_'), f, '\0');
    return stamp;
}

UtcClockText FormatUtcClock(UtcTime time) {
    const UtcFields f = Split(time);
    UtcClockText clock;
    TimeOfDay(clock.text.data(), f, ':');
    return clock;
}

}  // namespace quellmark
