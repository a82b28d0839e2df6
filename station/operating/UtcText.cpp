#include "station/operating/UtcText.h"

namespace quellmark {

namespace {

struct UtcFields {
    unsigned year, month, day, hours, minutes, seconds, millis;
};

UtcFields Split(UtcTime time) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(time);
    const auto days = floor<std::chrono::days>(millis);
    const year_month_day date(days);
    const auto msOfDay = static_cast<unsigned>((millis - days).count());
    return {static_cast<unsigned>(static_cast<int>(date.year())) % 10000, static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), msOfDay / 3600000, msOfDay / 60000 % 60, msOfDay / 1000 % 60,
            msOfDay % 1000};
}

// Writes `value` as exactly `width` decimal digits at `out`; returns the end.
char* Digits(char* out, unsigned value, int width) {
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

}  // namespace

UtcStamp FormatUtcStamp(UtcTime time) {
    const UtcFields f = Split(time);
    UtcStamp stamp;
    char* p = stamp.text.data();
    p = Put(Digits(p, f.year, 4), '-');
    p = Put(Digits(p, f.month, 2), '-');
    p = Put(Digits(p, f.day, 2), ' ');
    p = Put(Digits(p, f.hours, 2), ':');
    p = Put(Digits(p, f.minutes, 2), ':');
    p = Put(Digits(p, f.seconds, 2), '.');
    Digits(p, f.millis, 3);
    return stamp;
}

UtcFileStamp FormatUtcFileStamp(UtcTime time) {
    const UtcFields f = Split(time);
    UtcFileStamp stamp;
    char* p = stamp.text.data();
    p = Digits(p, f.year, 4);
    p = Digits(p, f.month, 2);
    p = Put(Digits(p, f.day, 2), '_');
    p = Digits(p, f.hours, 2);
    p = Digits(p, f.minutes, 2);
    Digits(p, f.seconds, 2);
    return stamp;
}

UtcClockText FormatUtcClock(UtcTime time) {
    const UtcFields f = Split(time);
    UtcClockText clock;
    char* p = clock.text.data();
    p = Put(Digits(p, f.hours, 2), ':');
    p = Put(Digits(p, f.minutes, 2), ':');
    Digits(p, f.seconds, 2);
    return clock;
}

}  // namespace quellmark
