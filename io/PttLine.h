#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quellmark {

// The rig's dial as its CAT link last told it: read only, never set.
struct DialReading {
    double hz = 0;
    std::string mode;  // Hamlib's word: "USB", "PKTUSB", "FM" ...
    std::chrono::steady_clock::time_point at{};  // when it was read
};

// Why a line refuses to open for the port Set Up chose.
enum class PttRefusal {
    None,
    NotAComPort,  // a serial line, and the choice is not one of COM1..COM4
};

// What keys the transmitter: the DTR and RTS lines of a serial port
// (io/serial/SerialPtt), a rig's PTT over CAT or a CM108 GPIO pin through
// Hamlib (io/hamlib/HamlibPtt), or nothing (io/NoPtt: the radio's VOX).
// PttPort drives it: choose the port, open, lower, key, release, close.
class PttLine {
public:
    virtual ~PttLine() = default;

    // The port chosen in Set Up ("COM1".."COM4", "NONE" or whatever the file
    // holds). Only a serial line keys through it; the others ignore it.
    virtual void ChoosePort(std::string_view setUpPort) { (void)setUpPort; }
    // Whether the Set Up choice decides what is keyed (a serial line).
    virtual bool FollowsSetUpPort() const { return false; }
    // Whether the line is opened for the Set Up choice at all (false: a
    // serial line with "NONE").
    virtual bool Wanted() const { return true; }
    // Whether, and why, Open refuses the chosen port before touching it.
    virtual PttRefusal Refusal() const { return PttRefusal::None; }

    // Opens the line; PTT may then be in any state (a port may come up with
    // its lines on, a rig keyed by an earlier program), and the caller
    // releases it at once. False when it cannot be opened.
    virtual bool Open() = 0;
    // False when the change was refused; PTT is then in an unknown state.
    virtual bool Key(bool on) = 0;
    virtual void Close() = 0;
    // Why the last Open or Key failed: the device and the system's reason.
    virtual const char* LastError() const = 0;
    // The operator's message when the line cannot be opened or released.
    virtual std::string_view OpenFailure() const = 0;

    // The rig's dial frequency and mode, for a line that talks to a rig
    // (CAT); nothing for the others, or when the rig did not answer. A line
    // whose calls may block (BoundedPtt) answers at once with the last
    // reading and asks the rig anew on its own thread, never in the way of
    // a Key.
    virtual std::optional<DialReading> ReadDial() { return std::nullopt; }
};

}  // namespace quellmark
