/*
 * Turns a contact into ADI text: a header for a new file and one line per record. Both are built
 * tag by tag through Field, which drops empty values, reduces the text to printable ASCII and only
 * then counts its length. Band and shower are looked up in fixed tables, from the dial frequency
 * and the start time, and come back empty when nothing matches, so their tags are left out.
 * Nothing here keeps state or touches a file.
 */
#include "station/operating/AdifRecord.h"

#include "station/operating/UtcText.h"

#include <array>
#include <chrono>
#include <algorithm>
#include <cstdio>

namespace quellmark {

namespace {

struct Band {
    double lowMhz;
    double highMhz;
    std::string_view name;
};

// ADIF 3.1 band enumeration, LF to 23 cm.
constexpr std::array<Band, 20> kBands = {{
    {0.1357, 0.1378, "2190m"}, {0.472, 0.479, "630m"},  {1.8, 2.0, "160m"},     {3.5, 4.0, "80m"},
    {5.06, 5.45, "60m"},       {7.0, 7.3, "40m"},       {10.1, 10.15, "30m"},   {14.0, 14.35, "20m"},
    {18.068, 18.168, "17m"},   {21.0, 21.45, "15m"},    {24.89, 24.99, "12m"},  {28.0, 29.7, "10m"},
    {40.0, 45.0, "8m"},        {50.0, 54.0, "6m"},      {54.000001, 69.9, "5m"}, {70.0, 71.0, "4m"},
    {144.0, 148.0, "2m"},      {222.0, 225.0, "1.25m"}, {420.0, 450.0, "70cm"}, {1240.0, 1300.0, "23cm"},
}};

// The activity runs from the first date to the second, both included, and may cross the new year.
struct Shower {
    int fromMonth, fromDay, toMonth, toDay;  // activity, as the IMO calendar gives it
    int peakMonth, peakDay;
    std::string_view name;
};

constexpr std::array<Shower, 9> kShowers = {{
    {12, 28, 1, 12, 1, 3, "Quadrantids"},  {4, 14, 4, 30, 4, 22, "Lyrids"},
    {4, 19, 5, 28, 5, 6, "Eta Aquariids"}, {5, 14, 6, 24, 6, 7, "Arietids"},
    {7, 17, 8, 24, 8, 12, "Perseids"},     {10, 2, 11, 7, 10, 21, "Orionids"},
    {11, 6, 11, 30, 11, 17, "Leonids"},    {12, 4, 12, 20, 12, 14, "Geminids"},
    {12, 17, 12, 26, 12, 22, "Ursids"},
}};

// Counts from 0 for 1 January in 2001, a year without a leap day. 29 February runs over into 1
// March, and both give 59.
int DayOfYear(int month, int day) {
    using namespace std::chrono;
    return static_cast<int>((sys_days(year{2001} / month / day) - sys_days(year{2001} / January / 1)).count());
}

// Days from `a` forward to `b` on a 365-day circle.
int DaysForward(int a, int b) { return ((b - a) % 365 + 365) % 365; }

void Field(std::string& out, std::string_view name, std::string_view value) {
    if (value.empty()) return;
    std::string ascii;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // "é" is the bytes C3 A9: C3 becomes the "?", A9 is skipped.
        if (u >= 0x80 && u < 0xC0) continue;  // the rest of a UTF-8 character: one "?" for it
        ascii.push_back(u >= 32 && u < 127 ? c : '?');
    }
    // The length must be that of the reduced text, because an ADI reader takes exactly that many
    // characters as the value.
    out.append("<").append(name).append(":").append(std::to_string(ascii.size())).append(">");
    out.append(ascii).append(" ");
}

std::string Formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct DateTime {
    std::string date;  // YYYYMMDD
    std::string time;  // HHMMSS
};

DateTime Split(UtcTime t) {
    const UtcFileStamp stamp = FormatUtcFileStamp(t);  // YYYYMMDD_HHMMSS
    return {std::string(stamp.View().substr(0, 8)), std::string(stamp.View().substr(9, 6))};
}

}  // namespace

std::string_view AdifBand(double hz) {
    const double mhz = hz / 1e6;
    // Both edges belong to a band. The 5m entry starts just above 54 MHz, so 54.0 itself is 6m.
    for (const Band& band : kBands) {
        if (mhz >= band.lowMhz && mhz <= band.highMhz) return band.name;
    }
    return {};
}

std::string_view ShowerOn(UtcTime day) {
    using namespace std::chrono;
    const year_month_day ymd(floor<days>(day));
    // On a year of 365 days: 29 February counts as 1 March.
    const int today = DayOfYear(static_cast<int>(static_cast<unsigned>(ymd.month())),
                                static_cast<int>(static_cast<unsigned>(ymd.day())));
    std::string_view best;
    // More than any distance on the 365-day circle, so the first active shower is always taken.
    int bestDistance = 400;
    for (const Shower& s : kShowers) {
        const int from = DayOfYear(s.fromMonth, s.fromDay), to = DayOfYear(s.toMonth, s.toDay);
        // Measuring forward from the start handles a span over the new year. The Quadrantids run
        // from day 361 to day 11, 15 days on: 3 January is 6 days in and counts, 1 February is 35
        // days in and does not.
        if (DaysForward(from, today) > DaysForward(from, to)) continue;
        // Where two are active, the one nearer its peak.
        const int peak = DayOfYear(s.peakMonth, s.peakDay);
        const int distance = std::min(DaysForward(today, peak), DaysForward(peak, today));
        // On 20 April the Lyrids (2 days from their peak) win over the Eta Aquariids (16 days). On
        // a tie, such as 29 April with 7 days each, the earlier table entry stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = s.name;
        }
    }
    return best;
}

std::string AdifHeader(UtcTime created, std::string_view programVersion) {
    const DateTime when = Split(created);
    std::string out = "Quellmark contact log\n";
    Field(out, "ADIF_VER", "3.1.6");
    Field(out, "CREATED_TIMESTAMP", when.date + " " + when.time);
    Field(out, "PROGRAMID", "Quellmark");
    Field(out, "PROGRAMVERSION", programVersion);
    return out + "<EOH>\n";
}

std::string AdifRecordLine(const LoggedContact& c) {
    const DateTime on = Split(c.start);
    const DateTime off = Split(c.end);
    std::string out;
    Field(out, "CALL", c.call);
    Field(out, "QSO_DATE", on.date);
    Field(out, "TIME_ON", on.time);
    Field(out, "QSO_DATE_OFF", off.date);
    Field(out, "TIME_OFF", off.time);
    // Without a rig frequency both tags are missing; outside the bands only BAND is. 144360000 Hz
    // is written as 144.360000.
    if (c.dialHz) {
        Field(out, "BAND", AdifBand(*c.dialHz));
        Field(out, "FREQ", Formatted("%.6f", *c.dialHz / 1e6));
    }
    Field(out, "MODE", "MFSK");
    Field(out, "SUBMODE", kAdifSubmode);
    Field(out, "RST_SENT", c.rstSent);
    Field(out, "RST_RCVD", c.rstRcvd);
    Field(out, "GRIDSQUARE", c.grid);
    Field(out, "MY_GRIDSQUARE", c.myGrid);
    Field(out, "STATION_CALLSIGN", c.myCall);
    Field(out, "PROP_MODE", "MS");
    Field(out, "QSO_RANDOM", c.random ? "Y" : "N");
    Field(out, "NR_PINGS", std::to_string(c.pings));
    Field(out, "MAX_BURSTS", Formatted("%.2f", c.longestPingSeconds));
    // Judged by the start, so a contact that runs past midnight keeps the shower of its first day.
    Field(out, "MS_SHOWER", ShowerOn(c.start));
    Field(out, "QSO_COMPLETE", c.complete);
    Field(out, "COMMENT", c.comment);
    Field(out, "APP_QUELLMARK_MODE", kAdifSubmode);
    return out + "<EOR>\n";
}

}  // namespace quellmark
