#pragma once
#include <string_view>

#include "station/operating/Clock.h"
#include "station/operating/PeriodMessages.h"
#include "station/operating/PingDetector.h"

namespace quellmark {

// What the window shows of the operating loop. Called on the window's thread.
struct PeriodDisplay {
    std::string_view utc;  // "HH:MM:SS"
    int secondsLeft = 0;   // in the current period
    bool own = false;      // the current period is the station's own
    bool timed = false;
    bool armed = false;
    int periodSeconds = 30;
    ClockGrade clockGrade = ClockGrade::Good;
    std::string_view clockText;  // "clock +-0.005 s", "clock not synchronised"
};

// The rig's dial as read back through CAT.
struct DialDisplay {
    double hz = 0;
    std::string_view mode;   // Hamlib's word, may be empty
    std::string_view band;   // "2m", empty outside the amateur bands
    int ageSeconds = 0;      // since the rig last answered
    std::string_view warning;  // a mode that is not USB or data, a dial off the bands; empty: none
};

class OperatingViews {
public:
    virtual ~OperatingViews() = default;
    // Once a second and after every change of the schedule.
    virtual void ShowPeriod(const PeriodDisplay& display) = 0;
    virtual void ShowOnAir(bool onAir) = 0;
    // A ping that has ended; `file` names the recording it was heard in
    // (its start is then the time into the file since the epoch), empty for
    // one heard on the air.
    virtual void AddPing(const Ping& ping, std::string_view file) = 0;
    // What the other station sent in a receive period, shown as it grows
    // (`finished` once the period is over); `ownCall` when it holds the
    // station's callsign; `file` names the recording it was heard in, empty
    // on air (the row's start is then the time into the file since the epoch).
    virtual void ShowMessageRow(const MessageRow& row, bool finished, bool ownCall, std::string_view file) = 0;
    // The level of each live capture block (not of a recording being opened).
    virtual void ShowInputLevel(const InputLevel& level) = 0;
    // The rig's dial, every few seconds while CAT answers, and with its age
    // once it stops answering. Not called without CAT.
    virtual void ShowDial(const DialDisplay& dial) { (void)dial; }
    // One waterfall row was drawn, for the block starting at `start`.
    virtual void WaterfallRowDrawn(UtcTime start, bool carrier) = 0;
    // A sentence the operator must see (watchdog, a file that cannot be
    // written); an empty text clears it.
    virtual void ShowNotice(std::string_view text) = 0;
};

}  // namespace quellmark
