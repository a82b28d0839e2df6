#pragma once
#include <string_view>

#include "io/AudioService.h"
#include "io/FaultReport.h"
#include "io/MessageBoxes.h"

namespace quellmark {

inline constexpr std::string_view kCannotOpenComPort = "Cannot open COM Port";

// Transmitter keying through the DTR and RTS lines of one of COM1..COM4.
// No data ever goes over the port. Every line change is checked: a port that
// refuses one is reported with its device file and the system's reason.
class PttPort {
public:
    PttPort(SerialLines& lines, MessageBoxes& boxes, FaultReport& faults)
        : lines_(lines), boxes_(boxes), faults_(faults) {}

    // Opens the named port with both lines off. Only "COM1".."COM4" are ever
    // passed on to the serial service; any other name is refused like a port
    // that cannot be opened. A port whose lines cannot be lowered is closed
    // again and refused the same way.
    void OpenPttPort(std::string_view portName);
    // Opens the keying line for the port chosen in Set Up: nothing for
    // "NONE" when keying follows the port, the rig whatever the choice when
    // it does not.
    void OpenForSetUpChoice(std::string_view portName);
    bool KeysThroughComPort() const { return lines_.KeysThroughComPort(); }
    // Both true when the lines changed (or no port is open); false with the
    // failure reported once to the fault report and kept in LastError().
    bool KeyPtt();
    bool ReleasePtt();
    // Lowers both lines and closes the port, so a port is never left keyed.
    void ClosePttPort();

    bool IsOpen() const { return open_; }
    // What the last failed line change or open was, for the operator's box.
    const char* LastError() const { return lines_.LastError(); }

private:
    bool ChangeLines(bool keyed);

    SerialLines& lines_;
    MessageBoxes& boxes_;
    FaultReport& faults_;
    bool open_ = false;
};

}  // namespace quellmark
