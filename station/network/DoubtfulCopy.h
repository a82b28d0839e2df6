#pragma once
#include "station/operating/Clock.h"
#include "station/operating/ContactTracker.h"

namespace quellmark::udp {

// Whether the row of the period starting at `rowStart` is a copy the
// contact tracker calls doubtful: something it took from that row only as a
// call-less (R2 style) confirmation. Its Decode carries the low-confidence
// flag, as listeners keep such copies apart.
bool DoubtfulCopy(const ContactTracker& tracker, UtcTime rowStart);
// The same for a row, which is also doubtful when a slot of it rests on
// copies of expected messages only (the enhanced receiver found them by
// their likeness to what the partner may send, none read on its own).
bool DoubtfulCopy(const ContactTracker& tracker, const MessageRow& row);

}  // namespace quellmark::udp
