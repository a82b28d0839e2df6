#include "station/PttTest.h"

#include <string>

#include "io/serial/ComPortName.h"
#include "io/PttPort.h"

namespace quellmark {

PttTestResult RunPttTest(SerialLines& lines, std::string_view portName, const std::function<void()>& hold) {
    const bool throughComPort = lines.KeysThroughComPort();
    if (throughComPort && ComPortIndex(portName) < 0) {
        return {false, "Set Up chooses no COM port (" + std::string(portName) +
                           "): choose COM1 to COM4 there to key through DTR and RTS."};
    }
    const std::string name = throughComPort ? std::string(portName) : std::string();
    if (!lines.Open(name.c_str())) return {false, std::string(lines.OpenFailure()) + ":\n" + lines.LastError()};
    if (!lines.SetLines(false, false)) {
        PttTestResult result{false, std::string("PTT could not be set off:\n") + lines.LastError()};
        lines.Close();
        return result;
    }
    if (!lines.SetLines(true, true)) {
        PttTestResult result{false, std::string("PTT keying failed:\n") + lines.LastError()};
        lines.SetLines(false, false);
        lines.Close();
        return result;
    }
    hold();
    if (!lines.SetLines(false, false)) {
        PttTestResult result{false,
                             std::string("PTT release failed, the transmitter may still be keyed:\n") + lines.LastError()};
        lines.Close();
        return result;
    }
    lines.Close();
    return {true, "PTT was keyed for 1 second and released."};
}

}  // namespace quellmark
