#pragma once
#include <string_view>

#include "io/AudioService.h"
#include "station/OperatorViews.h"

namespace quellmark {

// Transmitter keying through the DTR and RTS lines of one of COM1..COM4.
// No data ever goes over the port.
class PttPort {
public:
    PttPort(SerialLines& lines, MessageBoxes& boxes) : lines_(lines), boxes_(boxes) {}

    // Opens the named port with both lines off. Only "COM1".."COM4" are ever
    // passed on to the serial service; any other name is refused like a port
    // that cannot be opened.
    void OpenPttPort(std::string_view portName);
    void KeyPtt();
    void ReleasePtt();
    // Lowers both lines and closes the port, so a port is never left keyed.
    void ClosePttPort();

    bool PttPortOpen = false;

private:
    SerialLines& lines_;
    MessageBoxes& boxes_;
};

bool IsPttPortName(std::string_view portName);

}  // namespace quellmark
