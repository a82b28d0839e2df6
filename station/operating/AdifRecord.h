#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "station/operating/Clock.h"

namespace quellmark {

// The mode as loggers are told it: ADIF has no entry for it, so MODE is MFSK
// with this SUBMODE, and an application field says the same for programs
// that drop a submode they do not know.
inline constexpr std::string_view kAdifSubmode = "QUELLMARK";

// One meteor-scatter contact as it goes into the log.
struct LoggedContact {
    std::string call;       // the other station
    std::string grid;       // its grid square, may be empty
    std::string myCall;
    std::string myGrid;
    std::string rstSent;    // "26"
    std::string rstRcvd;
    UtcTime start{};        // the first period with evidence
    UtcTime end{};          // completion, or when it was logged
    std::optional<double> dialHz;  // from the rig, when it could be read
    bool random = true;     // a random contact, not a sked
    int pings = 0;          // the partner's pings heard (NR_PINGS)
    double longestPingSeconds = 0;  // MAX_BURSTS
    std::string_view complete = "?";  // QSO_COMPLETE: Y, N, NIL or ?
    std::string comment;
};

// The ADIF band of a frequency ("2m"), empty outside the amateur bands.
std::string_view AdifBand(double hz);
// The major meteor shower in progress on that day (ADIF's MS_SHOWER), empty
// outside them.
std::string_view ShowerOn(UtcTime day);

// A header for a new ADI file ("... <EOH>" and a line break).
std::string AdifHeader(UtcTime created, std::string_view programVersion);
// The record as one line of ADI ending "<EOR>" and a line break. ADI holds
// ASCII only: each other character of a text (UTF-8) becomes one "?".
std::string AdifRecordLine(const LoggedContact& contact);

}  // namespace quellmark
