#pragma once
#include "station/SettingsFile.h"
#include "station/operating/ContactSession.h"

namespace quellmark {

// The contact panel's choices as kept in quellmark.conf. A template the
// operator never edited is kept empty and follows the procedure's own.
ContactChoices ReadContactChoices(const SettingsFile& settings);
void WriteContactChoices(const ContactChoices& choices, SettingsFile& settings);

}  // namespace quellmark
