#pragma once
#include <string>
#include <string_view>

#include "io/AudioService.h"
#include "io/radio/PttSettings.h"

struct s_rig;  // Hamlib's RIG

namespace quellmark {

// Keys the transmitter through Hamlib: the rig's own PTT command over CAT
// (any model Hamlib knows, its network rigctld client among them) or a GPIO
// pin of a CM108 sound interface. Opened with PTT off; closing releases PTT
// first. Keyed while either line is asked on, as the serial path keys both.
class HamlibPttLines final : public SerialLines {
public:
    // `settings.method` is Cat or Cm108.
    explicit HamlibPttLines(PttSettings settings);
    ~HamlibPttLines() override;
    HamlibPttLines(const HamlibPttLines&) = delete;
    HamlibPttLines& operator=(const HamlibPttLines&) = delete;

    bool Open(const char* portName) override;  // the COM port name is not used
    bool SetLines(bool dtr, bool rts) override;
    void Close() override;
    bool KeysThroughComPort() const override { return false; }
    std::string_view OpenFailure() const override { return openFailure_; }

    const char* LastError() const override { return lastError_.c_str(); }

    bool IsOpen() const { return rig_ != nullptr; }

private:
    bool Configure(const char* name, const std::string& value);
    bool SetPtt(bool keyed);

    PttSettings settings_;
    s_rig* rig_ = nullptr;
    std::string openFailure_;
    std::string lastError_;
};

}  // namespace quellmark
