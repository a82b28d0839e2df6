#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "io/serial/SerialPtt.h"
#include "station/Station.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeOperatorViews.h"
#include "tests/support/FakeStationServices.h"
#include "tests/support/TempDirectory.h"

namespace quellmark::fakes {

// Everything a station meets besides its devices: a working directory of its
// own and an in-memory window (fields, timers, message boxes, fault report,
// desktop). Declare it before the devices and the station, so that it
// outlives both; each test then declares only the devices it is about.
struct StationSurroundings {
    TempDirectory dir;
    FakeOperatorViews views;
    FakeTimers timers;
    RecordingMessageBoxes boxes;
    RecordingFaultReport faults;
    FakeDesktop desktop;
    std::unique_ptr<SerialPtt> serialPtt;  // what MakeStation keys a station's serial lines through

    // A station in these surroundings over the given devices.
    std::unique_ptr<Station> MakeStation(AudioInputService& input, AudioOutputService& output, PttLine& ptt,
                                         std::string programDataDirectory = {}, DeviceLimits limits = {}) {
        return std::make_unique<Station>(views, timers, boxes, faults, desktop, input, output, ptt, dir.Path(),
                                         std::move(programDataDirectory), limits);
    }
    // The same, keyed through `serial` as the COM port chosen in Set Up.
    std::unique_ptr<Station> MakeStation(AudioInputService& input, AudioOutputService& output, SerialLines& serial,
                                         std::string programDataDirectory = {}, DeviceLimits limits = {}) {
        serialPtt = std::make_unique<SerialPtt>(serial);
        return MakeStation(input, output, *serialPtt, std::move(programDataDirectory), limits);
    }

    void WriteConfig(const std::string& content) const { dir.Write("QUORTONE.INI", content); }
    std::string ReadConfig() const { return dir.Read("QUORTONE.INI"); }

    // Types keys through the field's key filter, as the window does.
    void Type(Station& station, TextView view, std::string_view keys) {
        for (char key : keys) {
            char c = key;
            if (view == TextView::Memo4) c = station.Memo4KeyPress(key);
            if (view == TextView::Memo3) c = station.Memo3KeyPress(key);
            if (view == TextView::Memo6) c = station.Memo6KeyPress(key);
            if (c != '\0') views.InsertText(view, std::string_view(&c, 1));
        }
    }

    // One round of the window's event loop: each running timer ticks once.
    void Tick(Station& station) {
        if (timers.Running(TimerId::Timer3)) station.Timer3Timer();
        if (timers.Running(TimerId::Timer1)) station.Timer1Timer();
        if (timers.Running(TimerId::Timer2)) station.Timer2Timer();
    }
};

}  // namespace quellmark::fakes
