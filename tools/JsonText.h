#pragma once
#include <string>
#include <string_view>

namespace quellmark {

// Appends `text` as a JSON string literal. Control characters and bytes of
// 0x7F and above are written as \u00XX (bytes taken as Latin-1), so any byte
// string gives valid JSON.
void AppendJsonString(std::string& out, std::string_view text);
// Appends `value` as a JSON number with `decimals` places ("%.*f").
void AppendJsonFixed(std::string& out, double value, int decimals);

}  // namespace quellmark
