// The Quellmark station program: the operator window over the station logic
// and the devices it works with.
#include <QDir>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "io/portaudio/PortAudioDevices.h"
#include "program/DeviceChoice.h"
#include "program/DiagnosticHooks.h"
#include "program/ProgramData.h"
#include "program/QuietStderr.h"
#include "program/StationDevices.h"
#include "program/StationOptions.h"
#include "station/Station.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationApplication.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/TerminationSignals.h"
#include "station/window/WindowViews.h"

namespace {

using namespace quellmark;

// PortAudio is asked only when the command line needs its device names.
bool ReadDeviceList(std::vector<AudioDeviceEntry>& devices) {
    std::string reason;
    bool listed = false;
    {
        QuietStderr quiet;
        listed = ListAudioDevices(devices, reason);
    }
    if (listed) return true;
    std::cerr << "quellmark: " << reason << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Before any thread exists (PortAudio and the replay check start some),
    // so that every later thread inherits the mask.
    TerminationSignals::BlockInThisThread();
    // Everything the command line names is checked before any window exists,
    // so that listing devices and start-up errors need no display.
    StationOptions options;
    const OptionsVerdict verdict = ParseStationOptions(argc, argv, options, std::cout, std::cerr);
    if (!verdict.run) return verdict.exitStatus;
    std::vector<AudioDeviceEntry> audioDevices;
    const bool needDeviceList = options.listDevices || !options.inputDevice.empty() || !options.outputDevice.empty();
    if (needDeviceList && !ReadDeviceList(audioDevices)) return kBadStartExitStatus;
    if (options.listDevices) {
        PrintDeviceList(audioDevices, std::cout);
        return 0;
    }
    std::string problem;
    if (!CheckStationOptions(options, audioDevices, problem)) {
        std::cerr << "quellmark: " << problem << '\n';
        return kBadStartExitStatus;
    }

    StationApplication app(argc, argv);
    TerminationSignals termination;
    StationDevices devices(options);

    TForm1 form;
    WindowViews views(form);
    QtStationTimers timers(form);
    QtMessageBoxes boxes(&form);
    StderrFaultReport faults;
    QtDesktop desktop(form);
    Station station(views, timers, boxes, faults, desktop, devices.Input(), devices.Output(), devices.Serial(),
                    QDir::currentPath().toStdString(), ProgramDataDirectory(RunningProgramFile()));
    WireStation(form, station);
    InstallDiagnosticHooks(options, form);
    // A termination signal ends every event loop, a message box's included,
    // and keeps further boxes from waiting; the shutdown below then releases
    // the transmitter.
    QObject::connect(&termination, &TerminationSignals::Received, &app, [&boxes] {
        boxes.Silence();
        StationApplication::exit(0);
    });

    const auto started = std::chrono::steady_clock::now();
    form.show();
    // The start-up sequence runs on the window's first activation. A window
    // manager activates a new window by itself; a bare X server (a kiosk
    // display, Xvfb) does not, so the program asks for it.
    form.activateWindow();
    app.exec();
    station.Shutdown();  // closing the window has done this already, unless a signal ended the loop
    if (options.reportCapture) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr,
                     "quellmark: capture: %.1f s running, %u buffers into the ring, %u processed; "
                     "%llu samples found no buffer, %llu input overflows\n",
                     seconds, station.Ring().writeCounter, station.Ring().readCounter,
                     static_cast<unsigned long long>(devices.CaptureSamplesWithoutBuffer()),
                     static_cast<unsigned long long>(devices.CaptureOverflows()));
    }
    if (app.Failed()) boxes.Error(app.FailureMessage());
    return 0;
}
