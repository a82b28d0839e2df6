/*
 * Translates the operating loop's choices between settings file entries and the typed struct, one
 * function for each direction. Both use the same five keys and the same words, so a change to one
 * has to be matched in the other.
 */
#include "station/OperatingSettings.h"

#include <string>

#include "station/StationSettingKeys.h"

namespace quellmark {

OperatingChoices ReadOperatingChoices(const SettingsFile& settings) {
    OperatingChoices choices;
    choices.timed = settings.Get(settings::kTimed) == "on";
    choices.periodSeconds = std::stoi(std::string(settings.Get(settings::kPeriodSeconds)));
    // Text other than "2nd" gives the first period.
    choices.txPeriod = settings.Get(settings::kTxPeriod) == "2nd" ? TxPeriod::Second : TxPeriod::First;
    choices.watchdogMinutes = settings.Get(settings::kWatchdogMinutes);
    choices.save = SaveModeNamed(settings.Get(settings::kSaveRecordings));
    return choices;
}

// Changes the settings in memory; the file follows at SettingsFile::Save().
void WriteOperatingChoices(const OperatingChoices& choices, SettingsFile& settings) {
    settings.Set(settings::kTimed.key, choices.timed ? "on" : "off");
    settings.Set(settings::kPeriodSeconds.key, std::to_string(choices.periodSeconds));
    settings.Set(settings::kTxPeriod.key, TxPeriodWord(choices.txPeriod));
    settings.Set(settings::kWatchdogMinutes, choices.watchdogMinutes);
    settings.Set(settings::kSaveRecordings.key, SaveModeWord(choices.save));
}

}  // namespace quellmark
