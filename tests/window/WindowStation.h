#pragma once
#include <QString>
#include <QTemporaryDir>

#include <string>

#include "io/serial/SerialPtt.h"
#include "station/Station.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"
#include "tests/support/UnavailableDevices.h"

namespace quellmark::testing {

// The window and a real station behind it, as the program puts them
// together, in a working directory of its own: audio input that cannot be
// opened, output that opens and goes nowhere, PTT on serial lines of type
// `Lines` (ones that cannot be opened unless a test wants to see them keyed).
template <typename Lines = UnavailableSerialLines>
struct WindowStation {
    std::string In(const char* name) const { return workDir.filePath(QString::fromLatin1(name)).toStdString(); }

    QTemporaryDir workDir;
    TForm1 form;
    WindowViews views{form};
    QtStationTimers timers{form};
    QtMessageBoxes boxes{&form};
    StderrFaultReport faults;
    QtDesktop desktop{form};
    UnavailableAudioInput input;
    SilentAudioOutput output;  // opens, so that Tx ON enters transmit mode
    Lines serialLines;
    SerialPtt serial{serialLines};
    Station station{views, timers, boxes, faults, desktop, input, output, serial, workDir.path().toStdString()};
};

}  // namespace quellmark::testing
