#pragma once
#include "station/StationConfig.h"

namespace quellmark {

// The CQ and QRZ texts as built when the configuration file is loaded at
// start-up, and the slightly different ones a confirmed setup builds.
void BuildStartupMacros(std::string_view callsign, MacroText& cqMacro, MacroText& qrzMacro);
void BuildSetupMacros(std::string_view callsign, MacroText& cqMacro, MacroText& qrzMacro);

}  // namespace quellmark
