#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "station/Station.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeAudioOutput.h"
#include "tests/support/FakeOperatorViews.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/FakeStationServices.h"
#include "tests/support/TempDirectory.h"

namespace quellmark::fakes {

// One station over in-memory devices and window, in a working directory of
// its own, with a program data folder of its own. The fakes are declared
// first so they outlive the station.
struct StationRig {
    TempDirectory dir;
    TempDirectory programData;
    FakeOperatorViews views;
    FakeTimers timers;
    RecordingMessageBoxes boxes;
    RecordingFaultReport faults;
    FakeDesktop desktop;
    FakeAudioInput input;
    FakeAudioOutput output;
    FakeSerialLines serial;
    std::unique_ptr<Station> station;

    // Device limits long enough that no test that is not about them meets
    // one, however slowly it runs (under the sanitizers, for instance).
    static DeviceLimits PatientLimits() {
        using std::chrono::milliseconds;
        return {milliseconds(60000), milliseconds(60000), milliseconds(60000),
                milliseconds(60000), milliseconds(60000), milliseconds(60000)};
    }
    explicit StationRig(DeviceLimits limits = PatientLimits())
        : station(std::make_unique<Station>(views, timers, boxes, faults, desktop, input, output, serial,
                                            dir.Path(), programData.Path(), limits)) {}

    Station& operator*() { return *station; }
    Station* operator->() { return station.get(); }
    const Station* operator->() const { return station.get(); }

    void WriteConfig(const std::string& content) { dir.Write("QUORTONE.INI", content); }
    std::string ReadConfig() const { return dir.Read("QUORTONE.INI"); }

    // Starts the station with an existing configuration file.
    void StartWithConfig(const std::string& content) {
        WriteConfig(content);
        station->FormActivate();
    }

    // Types keys through the field's key filter, as the window does.
    void Type(TextView view, std::string_view keys) {
        for (char key : keys) {
            char c = key;
            if (view == TextView::Memo4) c = station->Memo4KeyPress(key);
            if (view == TextView::Memo3) c = station->Memo3KeyPress(key);
            if (view == TextView::Memo6) c = station->Memo6KeyPress(key);
            if (c != '\0') views.InsertText(view, std::string_view(&c, 1));
        }
    }

    // One round of the window's event loop: each running timer ticks once.
    void Tick() {
        if (timers.Running(TimerId::Timer3)) station->Timer3Timer();
        if (timers.Running(TimerId::Timer1)) station->Timer1Timer();
        if (timers.Running(TimerId::Timer2)) station->Timer2Timer();
    }

    std::string Text(TextView view) const { return views.Text(view); }
};

}  // namespace quellmark::fakes
