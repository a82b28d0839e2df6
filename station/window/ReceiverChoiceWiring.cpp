/*
 * Sets the station's receiver from the saved setting at start, shows it in the window's box, then
 * applies and saves each later change. Without settings, a choice lasts for this run only.
 */
#include "station/window/ReceiverChoiceWiring.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <string>

#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/StationSettingKeys.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

constexpr int kStandardIndex = 0;
constexpr int kEnhancedIndex = 1;

}  // namespace

void WireReceiverChoice(TForm1& form, Station& station, SettingsFile* settings,
                        std::function<void(const std::string&)> unsaved) {
    QComboBox& box = form.ReceiverChoice();
    // Any other value, or none, leaves the station's receiver as it is.
    if (settings && settings->Get(settings::kReceiver) == "enhanced") station.SetReceiver(ReceiverChoice::Enhanced);
    {
        const QSignalBlocker quiet(&box);
        // Taken from the station, not the setting, so the box shows what is in use.
        box.setCurrentIndex(station.ReceiverInUse() == ReceiverChoice::Enhanced ? kEnhancedIndex : kStandardIndex);
    }
    // Form, station and settings are not copied and must outlive the connection.
    QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&form, &station, settings, unsaved](int index) {
        const bool enhanced = index == kEnhancedIndex;
        station.SetReceiver(enhanced ? ReceiverChoice::Enhanced : ReceiverChoice::Standard);
        // As after the sliders, typing goes on in the transmit buffer.
        form.Memo(TextView::Memo4).setFocus();
        if (!settings) return;
        settings->Set(settings::kReceiver.key, enhanced ? "enhanced" : "standard");
        // A failed save keeps the choice for this run.
        const std::string problem = settings->Save();
        if (!problem.empty() && unsaved) unsaved("Settings not saved: " + problem);
    });
}

}  // namespace quellmark
