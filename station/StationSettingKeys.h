#pragma once
#include "station/SettingsFile.h"

// Every key of the station's settings file (quellmark.conf), one line each:
// the name in the file, its default and what it may hold. A feature adds its
// key here and reads it with SettingsFile::Get(kKey).
namespace quellmark::settings {

// Timed transmit/receive periods.
inline constexpr ChoiceSetting kTimed{"timed", "off", {"off", "on"}};
inline constexpr ChoiceSetting kPeriodSeconds{"period", "30", {"5", "10", "15", "30", "60"}};
inline constexpr ChoiceSetting kTxPeriod{"tx_period", "1st", {"1st", "2nd"}};
inline constexpr IntSetting kWatchdogMinutes{"watchdog_minutes", 10, 1, 120};
// The receiver that decodes: the standard receive chain or the enhanced one.
inline constexpr ChoiceSetting kReceiver{"receiver", "standard", {"standard", "enhanced"}};
// Receive-period recordings.
inline constexpr ChoiceSetting kSaveRecordings{"save", "none", {"none", "pinged", "all"}};

}  // namespace quellmark::settings
