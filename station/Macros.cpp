/*
 * Formats the CQ and QRZ texts from one callsign, cutting what exceeds the macro fields, as
 * snprintf does.
 */
#include "station/Macros.h"

#include <cstdio>

namespace quellmark {

namespace {
constexpr const char* kQrzLead = "  QRZ QRZ QRZ DE ";
constexpr const char* kCqLead = "  CQ CQ CQ CQ CQ DE ";
}  // namespace

void BuildStartupMacros(std::string_view callsign, MacroText& cqMacro, MacroText& qrzMacro) {
    std::array<char, kCallsignChars + 1> call{};
    SetField(call, callsign);
    // The lead ends in a space and the format adds another: N0CALL gives "  QRZ QRZ QRZ DE  N0CALL
    // N0CALL K".
    std::snprintf(qrzMacro.data(), qrzMacro.size(), "%s %s  %s %s", kQrzLead, call.data(), call.data(), "K");
    std::snprintf(cqMacro.data(), cqMacro.size(), "%s %s %s %s %s %s", kCqLead, call.data(), call.data(),
                  call.data(), call.data(), " PSE K");
}

void BuildSetupMacros(std::string_view callsign, MacroText& cqMacro, MacroText& qrzMacro) {
    std::array<char, kCallsignChars + 1> call{};
    SetField(call, callsign);
    // The ending brings its own space, so the format has none before it: "N0CALL N0CALL KKK".
    std::snprintf(qrzMacro.data(), qrzMacro.size(), "%s %s %s%s", kQrzLead, call.data(), call.data(), " KKK");
    std::snprintf(cqMacro.data(), cqMacro.size(), "%s %s %s %s %s %s", kCqLead, call.data(), call.data(),
                  call.data(), call.data(), " AR PSE KKKKK");
}

}  // namespace quellmark
