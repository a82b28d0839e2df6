#pragma once

namespace quellmark {

// The two modem-control lines of a serial port, behind a seam so that tests
// can watch exactly which lines change. SerialPtt keys through them.
class SerialLines {
public:
    virtual ~SerialLines() = default;
    virtual bool Open(const char* portName) = 0;  // "COM1".."COM4"; false when it cannot be opened
    // False when the port refused the change (a port that hung up, or one
    // without modem lines); the lines are then in an unknown state.
    virtual bool SetLines(bool dtr, bool rts) = 0;
    virtual void Close() = 0;
    // Why the last Open or SetLines failed: the port, its device file and the
    // system's reason.
    virtual const char* LastError() const = 0;
};

}  // namespace quellmark
