#pragma once
#include <string>
#include <vector>

#include "io/AudioService.h"

namespace quellmark::fakes {

// Serial lines that log every call: "open COM2", "lines DTR=1 RTS=1", "close".
// Opening a port sets both lines on first, as a port may come up keyed.
class FakeSerialLines : public SerialLines {
public:
    bool Open(const char* portName) override {
        events.push_back(std::string("open ") + portName);
        if (failOpen) return false;
        open = true;
        dtr = rts = true;
        return true;
    }
    void SetLines(bool newDtr, bool newRts) override {
        events.push_back(std::string("lines DTR=") + (newDtr ? "1" : "0") + " RTS=" + (newRts ? "1" : "0"));
        dtr = newDtr;
        rts = newRts;
    }
    void Close() override {
        events.push_back("close");
        open = false;
    }
    bool Keyed() const { return open && dtr && rts; }

    bool failOpen = false;
    bool open = false;
    bool dtr = false;
    bool rts = false;
    std::vector<std::string> events;
};

}  // namespace quellmark::fakes
