#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "station/Station.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeAudioOutput.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/StationSurroundings.h"
#include "tests/support/TempDirectory.h"

namespace quellmark::fakes {

// One station over in-memory devices in its in-memory surroundings, with a
// program data folder of its own. The fakes are declared first so they
// outlive the station.
struct StationRig : StationSurroundings {
    TempDirectory programData;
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
        : station(MakeStation(input, output, serial, programData.Path(), limits)) {}

    Station& operator*() { return *station; }
    Station* operator->() { return station.get(); }
    const Station* operator->() const { return station.get(); }

    // Starts the station with an existing configuration file.
    void StartWithConfig(const std::string& content) {
        WriteConfig(content);
        station->FormActivate();
    }

    void Type(TextView view, std::string_view keys) { StationSurroundings::Type(*station, view, keys); }
    void Tick() { StationSurroundings::Tick(*station); }

    std::string Text(TextView view) const { return views.Text(view); }
};

}  // namespace quellmark::fakes
