#pragma once
#include <string_view>
#include "station/operating/Clock.h"

namespace quellmark {

// Which period of each pair the station sends in: 1st = periods starting at
// even multiples of the length since 00:00 UTC.
enum class TxPeriod { First, Second };
// "1st" or "2nd", as the settings file and the log write it.
constexpr std::string_view TxPeriodWord(TxPeriod tx) { return tx == TxPeriod::First ? "1st" : "2nd"; }

enum class ScheduleAction { None, StartTransmit, StopTransmit };

struct PeriodPosition {
    UtcTime start;
    UtcTime end;
    bool own = false;  // the station's own (sending) period
};

// Timed transmit/receive periods on the UTC clock. While armed, Poll() says
// when to press "Tx ON" (at the start of each own period) and "Tx OFF" (at its
// end); the caller presses the button and the schedule assumes it did. Every
// period length divides a day into an even number of periods, so 1st and 2nd
// alternate across midnight too.
class PeriodSchedule {
public:
    PeriodSchedule(int periodSeconds, TxPeriod txPeriod);

    // Armed: the change waits for the end of the current period, so that a
    // period being sent or received is never cut short. Not armed: at once.
    void SetPeriodSeconds(int seconds, UtcTime now);
    void SetTxPeriod(TxPeriod txPeriod, UtcTime now);

    // Arming in one of the station's own periods starts sending at once, for
    // the rest of that period.
    ScheduleAction Arm(UtcTime now);
    // Stops at once when a period is being sent.
    ScheduleAction Disarm();
    ScheduleAction Poll(UtcTime now);

    PeriodPosition PositionAt(UtcTime now) const;
    bool Armed() const { return armed_; }
    bool Sending() const { return sending_; }
    int PeriodSeconds() const { return periodSeconds_; }
    TxPeriod Tx() const { return txPeriod_; }

private:
    void ApplyPendingChange(UtcTime now);

    int periodSeconds_;
    TxPeriod txPeriod_;
    bool armed_ = false;
    bool sending_ = false;
    bool changePending_ = false;
    UtcTime changeAt_{};
    int pendingSeconds_ = 0;
    TxPeriod pendingTx_ = TxPeriod::First;
};

}  // namespace quellmark
