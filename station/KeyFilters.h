#pragma once

namespace quellmark {

// Typed letters a..z become A..Z; every other character passes unchanged.
constexpr char UpperCaseKey(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

// The transmit buffer also drops Enter, so typed text stays on one line.
constexpr char TransmitBufferKey(char key) {
    const char upper = UpperCaseKey(key);
    return upper == '\r' || upper == '\n' ? '\0' : upper;
}

}  // namespace quellmark
