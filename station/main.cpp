// The Quellmark station program: the operator window over the station logic
// and the devices it works with.
#include <QDir>
#include <memory>

#include "io/AudioService.h"
#include "station/Station.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationApplication.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/TerminationSignals.h"
#include "station/window/UnavailableDevices.h"
#include "station/window/WindowViews.h"

namespace {

using namespace quellmark;

struct StationDevices {
    std::unique_ptr<AudioInputService> input;
    std::unique_ptr<AudioOutputService> output;
    std::unique_ptr<SerialLines> serial;
};

// The one place that decides which devices the station drives.
StationDevices ChooseDevices() {
    return {std::make_unique<UnavailableAudioInput>(), std::make_unique<UnavailableAudioOutput>(),
            std::make_unique<UnavailableSerialLines>()};
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread exists, so that every later thread inherits the mask.
    TerminationSignals::BlockInThisThread();
    StationApplication app(argc, argv);
    TerminationSignals termination;
    StationDevices devices = ChooseDevices();

    TForm1 form;
    WindowViews views(form);
    QtStationTimers timers(form);
    QtMessageBoxes boxes(&form);
    QtDesktop desktop(form);
    Station station(views, timers, boxes, desktop, *devices.input, *devices.output,
                    *devices.serial, QDir::currentPath().toStdString());
    WireStation(form, station);
    // A termination signal ends every event loop, a message box's included,
    // and keeps further boxes from waiting; the shutdown below then releases
    // the transmitter.
    QObject::connect(&termination, &TerminationSignals::Received, &app, [&boxes] {
        boxes.Silence();
        StationApplication::exit(0);
    });

    form.show();
    app.exec();
    station.Shutdown();  // closing the window has done this already, unless a signal ended the loop
    if (app.Failed()) boxes.Error(app.FailureMessage());
    return 0;
}
