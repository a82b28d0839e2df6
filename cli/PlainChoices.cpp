/*
 * Builds CLI11 validators that refuse values in plain sentences, and rewords parse errors. Each
 * factory passes Plain a lambda that returns an empty string to accept a value or the message to
 * refuse it. The lambdas own copies of their names and bounds, so a validator can outlive the call
 * that made it.
 */
#include "cli/PlainChoices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace quellmark {
namespace {

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "5", "0.5", "60" as written for a bound.
std::string Bound(double value) {
    std::ostringstream text;
    // Stream output drops trailing zeros, where std::to_string would turn 5 into "5.000000".
    text << value;
    return text.str();
}

// The whole text as a finite number, else nothing.
bool ParseNumber(const std::string& text, double& value) {
    // strtod consumes nothing from empty text, which would pass the end test below as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // "12x" fails because parsing stops at the x; "inf", "nan" and the overflowing "1e999" fail
    // isfinite. `value` is overwritten even then.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

CLI::Validator Plain(std::function<std::string(std::string&)> check) {
    // An empty description keeps the help's value name as the option gives it.
    return CLI::Validator(std::move(check), std::string());
}

}  // namespace

std::string ChoiceList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name gets " or ", so two names have no comma and a single name stands alone.
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

CLI::Validator OneOf(std::vector<std::string> names, std::string what) {
    return Plain([names = std::move(names), what = std::move(what)](std::string& value) -> std::string {
        if (std::find(names.begin(), names.end(), value) != names.end()) return {};
        return "'" + value + "' is not " + what + ": " + ChoiceList(names);
    });
}

CLI::Validator NumberFrom(double low, double high, bool whole) {
    return Plain([low, high, whole](std::string& value) -> std::string {
        const std::string range = Bound(low) + " to " + Bound(high);
        double number = 0;
        if (!ParseNumber(value, number) || (whole && number != std::floor(number))) {
            return "'" + value + "' is not " + (whole ? "a whole number" : "a number") + " from " + range;
        }
        // Reached only by well-formed numbers: for 0.5 to 60, "61" gives "61 is outside 0.5 to
        // 60", while "abc" is refused above.
        if (number < low || number > high) return value + " is outside " + range;
        return {};
    });
}

CLI::Validator PositiveWholeNumber() {
    return Plain([](std::string& value) -> std::string {
        double number = 0;
        if (!ParseNumber(value, number) || number != std::floor(number) || number < 1) {
            return "'" + value + "' is not a whole number above 0";
        }
        return {};
    });
}

CLI::Validator NamedNumber(std::vector<std::pair<std::string, long long>> names, std::string what) {
    return Plain([names = std::move(names), what = std::move(what)](std::string& value) -> std::string {
        const std::string wanted = Lower(value);
        for (const auto& [name, number] : names) {
            if (Lower(name) == wanted) {
                // Rewrites the option's text in place, so CLI11 converts the number rather than
                // the name. The first match wins if names differ only in case.
                value = std::to_string(number);
                return {};
            }
        }
        std::vector<std::string> list;
        for (const auto& entry : names) list.push_back(entry.first);
        return "'" + value + "' is not " + what + ": " + ChoiceList(list);
    });
}

std::string PlainParseError(const CLI::ParseError& error) {
    std::string message = error.what();
    for (char& c : message)
        if (c == '\n' || c == '\r') c = ' ';
    // Checking the type leaves other errors alone even if their text contains " excludes ".
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        if (const std::size_t at = message.find(" excludes "); at != std::string::npos) {
            // 10 is the length of " excludes ": in "--a excludes --b" it starts at 3, so the
            // second name starts at 13.
            return message.substr(0, at) + " and " + message.substr(at + 10) + " cannot be given together";
        }
    }
    return message;
}

}  // namespace quellmark
