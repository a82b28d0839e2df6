#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "io/PttLine.h"

namespace quellmark {

// The station's keying line, whose backend (serial lines, a rig through
// Hamlib, nothing) the radio settings replace at run time. Replace() is
// called only while the line is closed, so the old backend is never left
// keyed.
class SwitchablePttLine final : public PttLine {
public:
    explicit SwitchablePttLine(std::unique_ptr<PttLine> line) : line_(std::move(line)) {}

    void Replace(std::unique_ptr<PttLine> line) { line_ = std::move(line); }
    PttLine& Current() { return *line_; }

    void ChoosePort(std::string_view setUpPort) override { line_->ChoosePort(setUpPort); }
    bool FollowsSetUpPort() const override { return line_->FollowsSetUpPort(); }
    bool Wanted() const override { return line_->Wanted(); }
    PttRefusal Refusal() const override { return line_->Refusal(); }
    bool Open() override { return line_->Open(); }
    bool Key(bool on) override { return line_->Key(on); }
    void Close() override { line_->Close(); }
    const char* LastError() const override { return line_->LastError(); }
    std::string_view OpenFailure() const override { return line_->OpenFailure(); }
    std::optional<DialReading> ReadDial() override { return line_->ReadDial(); }

private:
    std::unique_ptr<PttLine> line_;
};

}  // namespace quellmark
