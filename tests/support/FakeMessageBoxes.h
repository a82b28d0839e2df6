#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FaultReport.h"
#include "io/MessageBoxes.h"

namespace quellmark::fakes {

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

}  // namespace quellmark::fakes
