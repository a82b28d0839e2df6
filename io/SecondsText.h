#pragma once
#include <chrono>
#include <string>

namespace quellmark {

// A limit or a wait for the operator's messages: "1.5 s", to a tenth.
inline std::string SecondsText(std::chrono::milliseconds ms) {
    const long long tenths = (ms.count() + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace quellmark
