#pragma once
#include <CLI/CLI.hpp>

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace quellmark {

// Checks for option values whose refusals say in plain words what was wrong
// and what is valid ("'enhancd' is not a receiver: standard or enhanced"),
// where CLI11's own speak its notation ("Check enhancd value in {...} OR
// {...} FAILED"). They add nothing to the help's value name: the option's
// description lists the choices.

// "a, b or c".
std::string ChoiceList(const std::vector<std::string>& names);

// One of `names`, exactly as written (`what` names the kind: "period").
CLI::Validator OneOf(std::vector<std::string> names, std::string what);

// A number from `low` to `high` inclusive; `whole` refuses fractions.
CLI::Validator NumberFrom(double low, double high, bool whole);

// A whole number above zero.
CLI::Validator PositiveWholeNumber();

// What NamedChoice builds on: `names` in the order listed.
CLI::Validator NamedNumber(std::vector<std::pair<std::string, long long>> names, std::string what);

// A name among `names` (any case), handed on as its value's number, for an
// option of enum type.
template <class Enum>
CLI::Validator NamedChoice(const std::map<std::string, Enum>& names, std::string what) {
    std::vector<std::pair<std::string, long long>> numbered;
    for (const auto& [name, value] : names) {
        numbered.emplace_back(name, static_cast<long long>(static_cast<std::underlying_type_t<Enum>>(value)));
    }
    return NamedNumber(std::move(numbered), std::move(what));
}

// The one-line refusal of a parse error, in plain words where CLI11's are
// its notation ("A excludes B" becomes "A and B cannot be given together").
std::string PlainParseError(const CLI::ParseError& error);

}  // namespace quellmark
