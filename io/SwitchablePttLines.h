#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "io/AudioService.h"

namespace quellmark {

// The station's keying line, whose backend (serial lines, a rig through
// Hamlib, nothing) the radio settings replace at run time. Replace() is
// called only while the line is closed, so the old backend is never left
// keyed.
class SwitchablePttLines final : public SerialLines {
public:
    explicit SwitchablePttLines(std::unique_ptr<SerialLines> lines) : lines_(std::move(lines)) {}

    void Replace(std::unique_ptr<SerialLines> lines) { lines_ = std::move(lines); }
    SerialLines& Current() { return *lines_; }

    bool Open(const char* portName) override { return lines_->Open(portName); }
    bool SetLines(bool dtr, bool rts) override { return lines_->SetLines(dtr, rts); }
    void Close() override { lines_->Close(); }
    const char* LastError() const override { return lines_->LastError(); }
    bool KeysThroughComPort() const override { return lines_->KeysThroughComPort(); }
    std::string_view OpenFailure() const override { return lines_->OpenFailure(); }

private:
    std::unique_ptr<SerialLines> lines_;
};

}  // namespace quellmark
