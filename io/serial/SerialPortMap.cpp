/*
 * Keeps one device path per port name in fixed arrays, filled with defaults at construction. The
 * option form of Map splits its text at the first '=' and hands both halves to the other form,
 * which checks everything before it writes, so a refused mapping leaves the earlier path in place.
 */
#include "io/serial/SerialPortMap.h"

#include <cstdio>
#include <cstring>

namespace quellmark {

namespace {

int ComPortIndexOf(const char* portName) { return portName == nullptr ? -1 : ComPortIndex(portName); }

}  // namespace

SerialPortMap::SerialPortMap() {
    for (std::size_t i = 0; i < kPorts; ++i) std::snprintf(paths_[i].data(), kMaxPath, "/dev/ttyS%zu", i);
}

bool SerialPortMap::Map(const char* option) {
    const char* equals = option != nullptr ? std::strchr(option, '=') : nullptr;
    if (equals == nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "expected COMn=/dev/..., got \"%s\"",
                      option != nullptr ? option : "");
        return false;
    }
    std::array<char, 8> name{};
    const std::size_t nameLength = static_cast<std::size_t>(equals - option);
    if (nameLength >= name.size()) {
        std::snprintf(lastError_.data(), lastError_.size(), "\"%.*s\" is not COM1, COM2, COM3 or COM4",
                      static_cast<int>(nameLength), option);
        return false;
    }
    // The array starts zeroed and the length is at most 7 here, so the name stays terminated:
    // "COM1=/dev/ttyUSB0" copies 4 characters.
    std::memcpy(name.data(), option, nameLength);
    return Map(name.data(), equals + 1);
}

bool SerialPortMap::Map(const char* portName, const char* path) {
    const int index = ComPortIndexOf(portName);
    if (index < 0) {
        std::snprintf(lastError_.data(), lastError_.size(), "\"%s\" is not COM1, COM2, COM3 or COM4",
                      portName != nullptr ? portName : "");
        return false;
    }
    const std::size_t length = path != nullptr ? std::strlen(path) : 0;
    if (length == 0) {
        std::snprintf(lastError_.data(), lastError_.size(), "no device path given for %s", portName);
        return false;
    }
    if (length >= kMaxPath) {
        std::snprintf(lastError_.data(), lastError_.size(), "device path for %s is longer than %zu characters",
                      portName, kMaxPath - 1);
        return false;
    }
    // Copies the terminator too: the longest path accepted, 255 characters, fills all 256 bytes.
    std::memcpy(paths_[static_cast<std::size_t>(index)].data(), path, length + 1);
    lastError_[0] = '\0';
    return true;
}

// The pointer leads into this map: it is valid while the map lives, and a later Map of the same
// name changes the text behind it.
const char* SerialPortMap::PathOf(const char* portName) const {
    const int index = ComPortIndexOf(portName);
    return index < 0 ? nullptr : paths_[static_cast<std::size_t>(index)].data();
}

}  // namespace quellmark
