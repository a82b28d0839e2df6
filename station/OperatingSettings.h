#pragma once
#include "station/SettingsFile.h"
#include "station/operating/PeriodRecorder.h"
#include "station/operating/PeriodSchedule.h"

namespace quellmark {

// The settings of the operating loop for one run: the saved ones, or the
// command line's where it gives them.
struct OperatingChoices {
    bool timed = false;
    int periodSeconds = 30;
    TxPeriod txPeriod = TxPeriod::First;
    int watchdogMinutes = 10;
    SaveMode save = SaveMode::None;
};

// As kept in quellmark.conf.
OperatingChoices ReadOperatingChoices(const SettingsFile& settings);
void WriteOperatingChoices(const OperatingChoices& choices, SettingsFile& settings);

}  // namespace quellmark
