#pragma once
#include "station/OperatorViews.h"

namespace quellmark {

class TForm1;

// Starts and stops the window's three precise timers for the station.
class QtStationTimers : public StationTimers {
public:
    explicit QtStationTimers(TForm1& form) : form_(form) {}
    void Start(TimerId timer) override;
    void Stop(TimerId timer) override;
    bool Running(TimerId timer) const override;

private:
    TForm1& form_;
};

}  // namespace quellmark
