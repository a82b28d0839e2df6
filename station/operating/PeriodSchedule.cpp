/*
 * Maps UTC instants onto a grid of equal periods and turns the grid into start and stop actions
 * for the transmitter. Poll applies a due change, finds the current period and compares its
 * ownership with sending_, so an action is returned only when the two differ. The caller must act
 * on what Arm, Disarm and Poll return.
 */
#include "station/operating/PeriodSchedule.h"

namespace quellmark {

PeriodSchedule::PeriodSchedule(int periodSeconds, TxPeriod txPeriod)
    : periodSeconds_(periodSeconds), txPeriod_(txPeriod), pendingSeconds_(periodSeconds), pendingTx_(txPeriod) {}

PeriodPosition PeriodSchedule::PositionAt(UtcTime now) const {
    using namespace std::chrono;
    const auto length = duration_cast<Duration>(seconds(periodSeconds_));
    const auto sinceEpoch = now.time_since_epoch();
    // Floor division, so that instants before 1970 fall into the right period.
    auto index = sinceEpoch / length;
    // Integer division rounds toward zero: one second before the epoch with 30 s periods gives
    // index 0, corrected here to -1, a period starting at -30 s.
    if (sinceEpoch % length < Duration::zero()) --index;
    const UtcTime start(index * length);
    // A day holds an even number of periods, so the parity since the epoch is
    // the parity since 00:00 UTC.
    const bool first = index % 2 == 0;
    // With 30 s periods, 00:00:45 lies in the odd period from 00:00:30 to 00:01:00, which is own
    // for TxPeriod::Second.
    return {start, start + length, first == (txPeriod_ == TxPeriod::First)};
}

void PeriodSchedule::SetPeriodSeconds(int seconds, UtcTime now) {
    if (!armed_) {
        // Sets the pending value too, or a later change of the other setting would bring back an
        // old length.
        periodSeconds_ = pendingSeconds_ = seconds;
        return;
    }
    // A second change before the boundary keeps the first one's time, so both apply together.
    if (!changePending_) changeAt_ = PositionAt(now).end;
    changePending_ = true;
    pendingSeconds_ = seconds;
}

void PeriodSchedule::SetTxPeriod(TxPeriod txPeriod, UtcTime now) {
    if (!armed_) {
        txPeriod_ = pendingTx_ = txPeriod;
        return;
    }
    if (!changePending_) changeAt_ = PositionAt(now).end;
    changePending_ = true;
    pendingTx_ = txPeriod;
}

void PeriodSchedule::ApplyPendingChange(UtcTime now) {
    if (changePending_ && now >= changeAt_) {
        periodSeconds_ = pendingSeconds_;
        txPeriod_ = pendingTx_;
        changePending_ = false;
    }
}

ScheduleAction PeriodSchedule::Arm(UtcTime now) {
    armed_ = true;
    return Poll(now);
}

ScheduleAction PeriodSchedule::Disarm() {
    armed_ = false;
    // Changes waiting for a boundary apply now that nothing is being timed.
    periodSeconds_ = pendingSeconds_;
    txPeriod_ = pendingTx_;
    changePending_ = false;
    if (!sending_) return ScheduleAction::None;
    sending_ = false;
    return ScheduleAction::StopTransmit;
}

ScheduleAction PeriodSchedule::Poll(UtcTime now) {
    // Comes first, so that the period starting at the boundary is already judged by the new
    // settings.
    ApplyPendingChange(now);
    if (!armed_) return ScheduleAction::None;
    const bool own = PositionAt(now).own;
    if (own && !sending_) {
        sending_ = true;
        return ScheduleAction::StartTransmit;
    }
    if (!own && sending_) {
        sending_ = false;
        return ScheduleAction::StopTransmit;
    }
    return ScheduleAction::None;
}

}  // namespace quellmark
