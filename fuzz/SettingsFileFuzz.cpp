// The station's reader and writer of quellmark.conf: any bytes read, every
// key of the station looked up, a few changed and the file written back and
// read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "station/SettingsFile.h"
#include "station/StationSettingKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quellmark;
    const fuzz::ScratchDir dir;
    if (!dir.Ready()) return 0;
    const std::string path = dir.Write("quellmark.conf", data, size);
    std::size_t warnings = 0;
    SettingsFile settings(path, [&warnings](const std::string& text) { warnings += text.size(); });
    settings.Load();
    settings.Get(settings::kTimed);
    settings.Get(settings::kPeriodSeconds);
    settings.Get(settings::kTxPeriod);
    settings.Get(settings::kWatchdogMinutes);
    settings.Get(settings::kReceiver);
    settings.Get(settings::kSaveRecordings);
    settings.Get(settings::kInputDevice);
    settings.Get(settings::kPtt);
    settings.Get(settings::kRigModel);
    settings.Get(settings::kRigPort);
    settings.Get(settings::kTxLevelDb);
    settings.Get(settings::kCapturePpm);
    for (const TextSetting& com : settings::kComPaths) settings.Get(com);
    settings.Set(settings::kWatchdogMinutes, 7);
    settings.Set(settings::kTxLevelDb, 3.5);
    settings.Set("save", "all");
    if (settings.Save().empty()) {
        SettingsFile again(path, [](const std::string&) {});
        again.Load();
        if (again.Get(settings::kWatchdogMinutes) != 7) __builtin_trap();  // a save that reads back otherwise
    }
    return 0;
}
