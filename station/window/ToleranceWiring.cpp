/*
 * Ties the tolerance box to the station and, where there is one, to the settings: a stored value
 * goes to the station first, and the box then shows what the station holds.
 */
#include "station/window/ToleranceWiring.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/StationSettingKeys.h"
#include "station/window/OperatingPanel.h"

namespace quellmark {

void WireTolerance(OperatingPanel& panel, Station& station, SettingsFile* settings,
                   std::function<void(const std::string&)> unsaved) {
    QSpinBox& box = panel.Tolerance();
    if (settings) station.SetFrequencyTolerance(settings->Get(settings::kToleranceHz));
    {
        // Slots already connected to the box must not take this filling for an operator's change.
        const QSignalBlocker quiet(&box);
        box.setValue(station.FrequencyTolerance());
    }
    QObject::connect(&box, &QSpinBox::valueChanged, &box, [&station, settings, unsaved](int hz) {
        station.SetFrequencyTolerance(hz);
        if (!settings) return;
        // Stores the station's own value, not the box's number.
        settings->Set(settings::kToleranceHz, station.FrequencyTolerance());
        // A failed save keeps the tolerance for this run.
        const std::string problem = settings->Save();
        if (!problem.empty() && unsaved) unsaved("Settings not saved: " + problem);
    });
}

}  // namespace quellmark
