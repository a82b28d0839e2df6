#pragma once
#include <array>

#include "io/serial/ModemLineControl.h"
#include "io/serial/SerialLines.h"
#include "io/serial/SerialPortMap.h"

namespace quellmark {

// DTR and RTS of a Linux serial device. The port is held exclusively and only
// the two modem lines are ever changed, besides HUPCL, which makes the kernel
// drop them when the port closes however the program ends: baud rate and
// framing stay as the port had them, and no data is sent or received.
class LinuxSerialLines final : public SerialLines {
public:
    // Keeps its own copy of the port map.
    LinuxSerialLines(const SerialPortMap& ports, ModemLineControl& lines);
    ~LinuxSerialLines() override;
    LinuxSerialLines(const LinuxSerialLines&) = delete;
    LinuxSerialLines& operator=(const LinuxSerialLines&) = delete;

    // Opens with both lines off. Any name other than "COM1".."COM4" is
    // refused before the file system is touched.
    bool Open(const char* portName) override;
    bool SetLines(bool dtr, bool rts) override;
    void Close() override;

    bool IsOpen() const { return fd_ >= 0; }
    const char* LastError() const override { return lastError_.data(); }

private:
    const SerialPortMap ports_;
    ModemLineControl& lines_;
    int fd_ = -1;
    std::array<char, 8> portName_{};
    std::array<char, 400> lastError_{};
};

}  // namespace quellmark
