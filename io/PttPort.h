#pragma once
#include <string_view>

#include "io/FaultReport.h"
#include "io/MessageBoxes.h"
#include "io/PttLine.h"

namespace quellmark {

// Transmitter keying through a PttLine: open, report, key, release, close.
// Every change is checked: a line that refuses one is reported with its
// device and the system's reason, once, to the fault report.
class PttPort {
public:
    PttPort(PttLine& line, MessageBoxes& boxes, FaultReport& faults) : line_(line), boxes_(boxes), faults_(faults) {}

    // Opens the line for the port Set Up chose with PTT off. A line that
    // refuses the port, cannot be opened or cannot release PTT is reported,
    // closed again and left closed, and the operator's box says so.
    void OpenPttPort(std::string_view portName);
    // The same, except that a serial line with "NONE" is not opened at all.
    void OpenForSetUpChoice(std::string_view portName);
    bool FollowsSetUpPort() const { return line_.FollowsSetUpPort(); }
    // Both true when PTT changed (or no line is open); false with the
    // failure reported once to the fault report and kept in LastError().
    bool KeyPtt();
    bool ReleasePtt();
    // Releases PTT and closes the line, so a line is never left keyed.
    void ClosePttPort();

    bool IsOpen() const { return open_; }
    // What the last failed change or open was, for the operator's box.
    const char* LastError() const { return line_.LastError(); }
    std::string_view OpenFailure() const { return line_.OpenFailure(); }
    // The rig's dial, when the open line talks to a rig (see PttLine).
    std::optional<DialReading> ReadDial() { return open_ ? line_.ReadDial() : std::nullopt; }

private:
    void Open();
    bool ChangeLines(bool keyed);

    PttLine& line_;
    MessageBoxes& boxes_;
    FaultReport& faults_;
    bool open_ = false;
};

}  // namespace quellmark
