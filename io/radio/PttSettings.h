#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quellmark {

// How the station keys the transmitter. Serial is the DTR and RTS lines of
// the COM port chosen in Set Up; CAT and CM108 go through Hamlib; None leaves
// keying to the radio's VOX.
enum class PttMethod { Serial, Cat, Cm108, None };

// The radio settings for keying, as plain data: the command line and the
// settings dialog fill it in, the PTT backend is chosen from it.
struct PttSettings {
    PttMethod method = PttMethod::Serial;
    int rigModel = 2;                       // Hamlib's model number; 2 is its network rigctld client
    std::string rigPort = "localhost:4532";  // a device path, or HOST:PORT for the network client
    int rigBaud = 0;                        // 0: the rig's own default
    std::string cm108Device = "/dev/hidraw0";
    int cm108Gpio = 3;                      // the GPIO pin wired to PTT, 1..8

    bool operator==(const PttSettings&) const = default;
};

// "serial", "cat", "cm108", "none": the names the command line and the
// settings file use.
std::string_view PttMethodName(PttMethod method);
std::optional<PttMethod> PttMethodFromName(std::string_view name);

// One line for the operator, e.g. "CAT (Hamlib rig model 2 on localhost:4532)".
std::string DescribePtt(const PttSettings& settings);

}  // namespace quellmark
