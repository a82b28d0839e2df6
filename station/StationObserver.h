#pragma once
#include <cstdint>

#include "rx/Receiver.h"
#include "station/TxCause.h"

namespace quellmark {

// What the station tells the operating loop: each received block with its
// samples and the receiver's report, and each switch of the mode with its
// cause. Called on the window's thread, from inside the station's handlers.
class StationObserver {
public:
    virtual ~StationObserver() = default;
    virtual void BlockReceived(const std::int16_t* samples, const BlockReport& report) = 0;
    virtual void TransmitStarted(TxCause cause) = 0;
    virtual void TransmitStopped(TxCause cause) = 0;
};

}  // namespace quellmark
