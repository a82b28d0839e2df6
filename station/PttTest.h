#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "io/PttLine.h"

namespace quellmark {

struct PttTestResult {
    bool keyed = false;  // keyed and released again, every step checked
    std::string text;    // one or two sentences for the operator
};

// "Test PTT": opens `line` for the port chosen in Set Up (`portName`) with
// PTT off, keys, lets `hold` pass the keyed time, releases and closes. Every step is checked; a step that fails ends the
// test with PTT released and the line closed, and says what failed.
PttTestResult RunPttTest(PttLine& line, std::string_view portName, const std::function<void()>& hold);

}  // namespace quellmark
