#pragma once
#include <functional>
#include <string>
#include <vector>

#include "io/serial/SerialLines.h"

namespace quellmark::fakes {

// Serial lines that log every call: "open COM2", "lines DTR=1 RTS=1", "close".
// Opening a port sets both lines on first, as a port may come up keyed.
class FakeSerialLines : public SerialLines {
public:
    bool Open(const char* portName) override {
        Record(std::string("open ") + portName);
        if (failOpen) return false;
        open = true;
        dtr = rts = true;
        return true;
    }
    bool SetLines(bool newDtr, bool newRts) override {
        Record(std::string("lines DTR=") + (newDtr ? "1" : "0") + " RTS=" + (newRts ? "1" : "0"));
        if (failLines) return false;  // like a port that hung up: the lines stay as they were
        dtr = newDtr;
        rts = newRts;
        return true;
    }
    void Close() override {
        Record("close");
        open = false;
    }
    const char* LastError() const override { return failLines ? kLinesError : kOpenError; }
    bool Keyed() const { return open && dtr && rts; }

    // Runs on every call, for tests that check what else has happened by then.
    std::function<void(const std::string&)> onEvent;
    static constexpr const char* kOpenError = "cannot open COM9 (/dev/fake): No such file or directory";
    static constexpr const char* kLinesError = "cannot change DTR and RTS of COM1 (/dev/fake): Input/output error";
    bool failOpen = false;
    bool failLines = false;
    bool open = false;
    bool dtr = false;
    bool rts = false;
    std::vector<std::string> events;

private:
    void Record(std::string event) {
        events.push_back(event);
        if (onEvent) onEvent(event);
    }
};

}  // namespace quellmark::fakes
