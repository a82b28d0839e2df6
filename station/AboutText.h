#pragma once
#include <string>
#include <string_view>

namespace quellmark {

inline constexpr std::string_view kAboutCaption = "Information";

// "December 2026" from a compiler date such as "Dec 15 2026".
std::string MonthAndYear(std::string_view compilerDate);

// The four lines of the About box, the last one the month and year of the
// build and the version that --version prints: "January 2027, version 0.1.0".
std::string AboutText();

}  // namespace quellmark
