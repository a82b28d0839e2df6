#pragma once
#include <array>
#include <string>
#include <vector>

#include "station/OperatorViews.h"
#include "tests/support/FakeMessageBoxes.h"

namespace quellmark::fakes {

// Timers in the state the window creates them in: Timer1 and Timer3 running,
// Timer2 stopped. Every start and stop is logged.
class FakeTimers : public StationTimers {
public:
    void Start(TimerId timer) override { Set(timer, true); }
    void Stop(TimerId timer) override { Set(timer, false); }
    bool Running(TimerId timer) const override { return running[static_cast<int>(timer)]; }

    std::array<bool, 3> running{true, false, true};
    std::vector<std::string> log;

private:
    void Set(TimerId timer, bool on) {
        running[static_cast<int>(timer)] = on;
        static constexpr const char* kNames[] = {"Timer1", "Timer2", "Timer3"};
        log.push_back(std::string(on ? "start " : "stop ") + kNames[static_cast<int>(timer)]);
    }
};

class FakeDesktop : public Desktop {
public:
    bool OpenHelpPage(const std::string& path) override {
        helpPages.push_back(path);
        return viewerStarts;
    }
    void CloseMainWindow() override { ++closeRequests; }
    std::vector<std::string> helpPages;
    bool viewerStarts = true;  // false: as a desktop without a launcher
    int closeRequests = 0;
};

}  // namespace quellmark::fakes
