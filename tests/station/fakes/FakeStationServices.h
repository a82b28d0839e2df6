#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "io/FaultReport.h"
#include "station/OperatorViews.h"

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

struct ShownBox {
    std::string kind;  // "warning", "error" or "information"
    std::string text;
    std::string caption;
};

// Records every box; `whileShown` runs while a box is open, as the window's
// event loop keeps running under a modal box.
class RecordingMessageBoxes : public MessageBoxes {
public:
    void Warning(std::string_view text, std::string_view caption) override {
        Show({"warning", std::string(text), std::string(caption)});
    }
    void Error(std::string_view text) override { Show({"error", std::string(text), ""}); }
    void Information(std::string_view text, std::string_view caption) override {
        Show({"information", std::string(text), std::string(caption)});
    }
    std::vector<ShownBox> shown;
    std::function<void(const ShownBox&)> whileShown;

private:
    void Show(ShownBox box) {
        shown.push_back(box);
        if (whileShown) whileShown(box);
    }
};

// Keeps every fault report, in order.
class RecordingFaultReport : public FaultReport {
public:
    void Report(std::string_view detail) override { reports.emplace_back(detail); }
    std::vector<std::string> reports;
};

class FakeDesktop : public Desktop {
public:
    void OpenHelpPage(const std::string& path) override { helpPages.push_back(path); }
    void CloseMainWindow() override { ++closeRequests; }
    std::vector<std::string> helpPages;
    int closeRequests = 0;
};

}  // namespace quellmark::fakes
