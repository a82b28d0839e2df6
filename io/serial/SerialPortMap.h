#pragma once
#include <array>
#include <cstddef>

#include "io/serial/ComPortName.h"

namespace quellmark {

// Which device file each of the port names "COM1".."COM4" opens: /dev/ttyS0
// to /dev/ttyS3 unless the operator maps a name elsewhere (a USB adapter).
class SerialPortMap {
public:
    static constexpr std::size_t kPorts = kComPortCount;
    static constexpr std::size_t kMaxPath = 256;

    SerialPortMap();

    // Takes "COMn=/dev/..." as given on the command line. False with a reason
    // for another port name, a missing or overlong path, or no '='.
    bool Map(const char* option);
    bool Map(const char* portName, const char* path);

    // The device file for a port name, or nullptr for any name other than
    // "COM1".."COM4".
    const char* PathOf(const char* portName) const;

    const char* LastError() const { return lastError_.data(); }

private:
    std::array<std::array<char, kMaxPath>, kPorts> paths_{};
    std::array<char, 400> lastError_{};
};

}  // namespace quellmark
