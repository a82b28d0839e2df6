#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "io/PttLine.h"
#include "io/serial/SerialLines.h"

namespace quellmark {

inline constexpr std::string_view kCannotOpenComPort = "Cannot open COM Port";

// Keying through both the DTR and RTS lines of the COM port chosen in Set
// Up. Only "COM1".."COM4" are ever passed on to the serial lines; "NONE" is
// not opened, and any other name is refused before a file is touched.
class SerialPtt final : public PttLine {
public:
    explicit SerialPtt(SerialLines& lines) : lines_(lines) {}
    explicit SerialPtt(std::unique_ptr<SerialLines> lines) : owned_(std::move(lines)), lines_(*owned_) {}

    void ChoosePort(std::string_view setUpPort) override { port_ = setUpPort; }
    bool FollowsSetUpPort() const override { return true; }
    bool Wanted() const override { return port_ != "NONE"; }
    PttRefusal Refusal() const override;

    bool Open() override;
    bool Key(bool on) override { return lines_.SetLines(on, on); }
    void Close() override { lines_.Close(); }
    const char* LastError() const override { return refused_ ? refusal_.data() : lines_.LastError(); }
    std::string_view OpenFailure() const override { return kCannotOpenComPort; }

private:
    std::unique_ptr<SerialLines> owned_;
    SerialLines& lines_;
    std::string port_;
    bool refused_ = false;
    std::array<char, 160> refusal_{};
};

}  // namespace quellmark
