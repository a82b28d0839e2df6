/*
 * Looks for call-less evidence last taken at exactly the row's start time; the row overload asks
 * this first and counts expected-only slots only if it fails.
 */
#include "station/network/DoubtfulCopy.h"

namespace quellmark::udp {

bool DoubtfulCopy(const ContactTracker& tracker, UtcTime rowStart) {
    for (int kind = 0; kind < kEvidenceKinds; ++kind) {
        const EvidenceItem& item = tracker.Item(static_cast<Evidence>(kind));
        if (item.seen && item.callLess && item.last == rowStart) return true;
    }
    return false;
}

bool DoubtfulCopy(const ContactTracker& tracker, const MessageRow& row) {
    return DoubtfulCopy(tracker, row.start) || ExpectedOnlySlots(row) > 0;
}

}  // namespace quellmark::udp
