/*
 * Runs one keying cycle on a PTT line: choose the port, open, set off, key, hold, release, close.
 * The first step that fails decides the result, and once the line is open each way out closes it.
 */
#include "station/PttTest.h"

#include <string>

namespace quellmark {

PttTestResult RunPttTest(PttLine& line, std::string_view portName, const std::function<void()>& hold) {
    line.ChoosePort(portName);
    if (line.Refusal() == PttRefusal::NotAComPort) {
        return {false, "Set Up chooses no COM port (" + std::string(portName) +
                           "): choose COM1 to COM4 there to key through DTR and RTS."};
    }
    if (!line.Open()) return {false, std::string(line.OpenFailure()) + ":\n" + line.LastError()};
    // Off is commanded before keying, so the test starts from a known state.
    if (!line.Key(false)) {
        PttTestResult result{false, std::string("PTT could not be set off:\n") + line.LastError()};
        line.Close();
        return result;
    }
    if (!line.Key(true)) {
        // The error text is copied before the release and close below, which could replace it.
        PttTestResult result{false, std::string("PTT keying failed:\n") + line.LastError()};
        line.Key(false);
        line.Close();
        return result;
    }
    hold();
    if (!line.Key(false)) {
        PttTestResult result{false,
                             std::string("PTT release failed, the transmitter may still be keyed:\n") + line.LastError()};
        line.Close();
        return result;
    }
    line.Close();
    return {true, "PTT was keyed for 1 second and released."};
}

}  // namespace quellmark
