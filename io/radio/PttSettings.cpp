/*
 * Turns keying methods into names and back through one table, and into a line for the operator.
 */
#include "io/radio/PttSettings.h"

#include <array>
#include <utility>

namespace quellmark {
namespace {

// A method without a row here would be named "serial" and could not be read back.
constexpr std::array<std::pair<PttMethod, std::string_view>, 4> kNames = {{
    {PttMethod::Serial, "serial"},
    {PttMethod::Cat, "cat"},
    {PttMethod::Cm108, "cm108"},
    {PttMethod::None, "none"},
}};

}  // namespace

std::string_view PttMethodName(PttMethod method) {
    for (const auto& [m, name] : kNames) {
        if (m == method) return name;
    }
    return "serial";
}

// The match is exact: "cat" gives Cat, while "CAT" or an empty name gives nullopt.
std::optional<PttMethod> PttMethodFromName(std::string_view name) {
    for (const auto& [m, n] : kNames) {
        if (n == name) return m;
    }
    return std::nullopt;
}

std::string DescribePtt(const PttSettings& settings) {
    switch (settings.method) {
        case PttMethod::Serial:
            return "DTR and RTS of the COM port chosen in Set Up";
        case PttMethod::Cat:
            return "CAT (Hamlib rig model " + std::to_string(settings.rigModel) + " on " + settings.rigPort + ")";
        case PttMethod::Cm108:
            return "CM108 GPIO " + std::to_string(settings.cm108Gpio) + " on " + settings.cm108Device;
        case PttMethod::None:
            return "none (VOX)";
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return "none (VOX)";
}

}  // namespace quellmark
