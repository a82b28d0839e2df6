// Writes a contact log with the station's ADIF writer to the file named by
// its argument, then prints, as one JSON array, the fields each record must
// read back with: the test reads the file with a reader written apart from
// the project and compares.
#include <cstdio>
#include <string>
#include <vector>

#include "station/operating/AdifLog.h"

namespace {

using quellmark::LoggedContact;
using quellmark::UtcTime;

// Every time falls on 12 August 2027 UTC, counted from midnight, so each expected date reads
// 20270812; At(1, 2, 30) must come back as 010230.
UtcTime At(int hour, int minute, int second) {
    using namespace std::chrono;
    return UtcTime(sys_days(year{2027} / August / 12)) + hours(hour) + minutes(minute) + seconds(second);
}

// Returns the text as a quoted JSON string. Only quotes and backslashes are escaped, so text with
// control characters such as newlines would give invalid JSON.
std::string Json(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::vector<LoggedContact> contacts(3);
    // Every field is filled here, so each must be read back; 144'370'000.0 Hz is expected as
    // 144.370000 with band 2m.
    contacts[0] = {"PA3ABC", "JO22", "G4XYZ", "IO91WM", "26", "27", At(1, 2, 30), At(1, 9, 0), 144'370'000.0,
                   true, 14, 2.42, "Y", "first on 2m"};
    // With no grid and no frequency, gridsquare, band and freq must be absent, while zero pings
    // and bursts still appear as 0 and 0.00. The <EOR> inside the comment must not end the record.
    contacts[1] = {"DL1ABC/P", "", "G4XYZ", "IO91", "37", "26", At(23, 58, 0), At(23, 59, 59), std::nullopt,
                   false, 0, 0, "N", "sked <EOR> at: 23h, caf\xC3\xA9"};
    // The empty received report and empty comment must leave out rst_rcvd and comment.
    contacts[2] = {"K1ABC", "FN42", "G4XYZ", "IO91", "26", "", At(2, 0, 0), At(2, 30, 0), 50'260'000.0,
                   true, 3, 0.37, "?", ""};
    const quellmark::AdifLog log(argv[1], "0.1.0");
    for (const LoggedContact& c : contacts) {
        // An empty string means success. The first problem ends the run before anything is
        // printed, so standard output never holds a partial array.
        const std::string problem = log.Append(c, At(3, 0, 0));
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }
    // Stops right after the second record's comment key, so that its value can go through Json.
    const char* expected =
        "[{\"call\":\"PA3ABC\",\"qso_date\":\"20270812\",\"time_on\":\"010230\",\"qso_date_off\":\"20270812\","
        "\"time_off\":\"010900\",\"band\":\"2m\",\"freq\":\"144.370000\",\"mode\":\"MFSK\",\"submode\":\"QUELLMARK\","
        "\"rst_sent\":\"26\",\"rst_rcvd\":\"27\",\"gridsquare\":\"JO22\",\"my_gridsquare\":\"IO91WM\","
        "\"station_callsign\":\"G4XYZ\",\"prop_mode\":\"MS\",\"qso_random\":\"Y\",\"nr_pings\":\"14\","
        "\"max_bursts\":\"2.42\",\"ms_shower\":\"Perseids\",\"qso_complete\":\"Y\",\"comment\":\"first on 2m\","
        "\"app_quellmark_mode\":\"QUELLMARK\"},"
        "{\"call\":\"DL1ABC/P\",\"qso_date\":\"20270812\",\"time_on\":\"235800\",\"qso_date_off\":\"20270812\","
        "\"time_off\":\"235959\",\"mode\":\"MFSK\",\"submode\":\"QUELLMARK\",\"rst_sent\":\"37\",\"rst_rcvd\":\"26\","
        "\"my_gridsquare\":\"IO91\",\"station_callsign\":\"G4XYZ\",\"prop_mode\":\"MS\",\"qso_random\":\"N\","
        "\"nr_pings\":\"0\",\"max_bursts\":\"0.00\",\"ms_shower\":\"Perseids\",\"qso_complete\":\"N\","
        "\"comment\":" ;
    // The two UTF-8 bytes \xC3\xA9 are expected back as a single question mark.
    std::printf("%s%s,\"app_quellmark_mode\":\"QUELLMARK\"},", expected, Json("sked <EOR> at: 23h, caf?").c_str());
    // This text is itself the format string, so a percent sign added to it must be doubled.
    std::printf(
        "{\"call\":\"K1ABC\",\"qso_date\":\"20270812\",\"time_on\":\"020000\",\"qso_date_off\":\"20270812\","
        "\"time_off\":\"023000\",\"band\":\"6m\",\"freq\":\"50.260000\",\"mode\":\"MFSK\",\"submode\":\"QUELLMARK\","
        "\"rst_sent\":\"26\",\"gridsquare\":\"FN42\",\"my_gridsquare\":\"IO91\",\"station_callsign\":\"G4XYZ\","
        "\"prop_mode\":\"MS\",\"qso_random\":\"Y\",\"nr_pings\":\"3\",\"max_bursts\":\"0.37\","
        "\"ms_shower\":\"Perseids\",\"qso_complete\":\"?\",\"app_quellmark_mode\":\"QUELLMARK\"}]\n");
    return 0;
}
