/*
 * Adds one command to the menu bar and runs a new modal dialog each time it is chosen.
 */
#include "station/window/RadioWiring.h"

#include <QAction>
#include <QMenuBar>

#include <memory>

#include "station/window/TForm1.h"

namespace quellmark {

void AddRadioSettings(TForm1& form, RadioSetup& setup, RadioDialogSources sources) {
    QMenuBar* bar = form.menuBar();
    QAction& setUp = form.SetUp1();
    const QList<QAction*> actions = bar->actions();
    const qsizetype at = actions.indexOf(&setUp);
    auto* radio = new QAction(QStringLiteral("&Radio..."), bar);
    radio->setObjectName(QStringLiteral("Radio1"));
    // If Set Up is the last action, the null position makes insertAction append.
    bar->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, radio);
    radio->setEnabled(setUp.isEnabled());
    QObject::connect(&setUp, &QAction::enabledChanged, radio, &QAction::setEnabled);
    // The handler's copies share one set of sources, which lives as long as the connection. The
    // setup is held by reference and must outlive the form.
    auto shared = std::make_shared<RadioDialogSources>(std::move(sources));
    QObject::connect(radio, &QAction::triggered, &form, [&form, &setup, shared] {
        RadioSettingsDialog dialog(setup, shared->devices ? shared->devices() : std::vector<SoundDeviceChoice>{},
                                   shared->rigs, shared->clocks, &form);
        dialog.exec();
    });
}

}  // namespace quellmark
