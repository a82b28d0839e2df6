#pragma once
#include "io/radio/StationRadio.h"
#include "station/SettingsFile.h"

namespace quellmark {

// The radio as the station keeps it in its settings file.

// Reads the saved radio; a key missing or out of range gives its default
// (and the settings file's warning).
StationRadio ReadStationRadio(const SettingsFile& settings);

// Puts every radio key into the settings file in memory; Save() writes it.
// False, with nothing changed, when a name or path holds a line break.
bool WriteStationRadio(SettingsFile& settings, const StationRadio& radio);

}  // namespace quellmark
