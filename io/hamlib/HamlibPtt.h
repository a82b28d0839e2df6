#pragma once
#include <string>
#include <string_view>

#include "io/PttLine.h"
#include "io/radio/PttSettings.h"

struct s_rig;  // Hamlib's RIG

namespace quellmark {

// Keys the transmitter through Hamlib: the rig's own PTT command over CAT
// (any model Hamlib knows, its network rigctld client among them) or a GPIO
// pin of a CM108 sound interface. Closing releases PTT first.
class HamlibPtt final : public PttLine {
public:
    // `settings.method` is Cat or Cm108.
    explicit HamlibPtt(PttSettings settings);
    ~HamlibPtt() override;
    HamlibPtt(const HamlibPtt&) = delete;
    HamlibPtt& operator=(const HamlibPtt&) = delete;

    bool Open() override;
    bool Key(bool on) override;
    void Close() override;
    std::string_view OpenFailure() const override { return openFailure_; }

    const char* LastError() const override { return lastError_.c_str(); }
    // CAT only: rig_get_freq and rig_get_mode on the current VFO.
    std::optional<DialReading> ReadDial() override;

    bool IsOpen() const { return rig_ != nullptr; }

private:
    bool Configure(const char* name, const std::string& value);

    PttSettings settings_;
    s_rig* rig_ = nullptr;
    std::string openFailure_;
    std::string lastError_;
};

}  // namespace quellmark
