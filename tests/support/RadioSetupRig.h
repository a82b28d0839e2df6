#pragma once
#include <memory>
#include <string>
#include <vector>

#include "station/RadioSetup.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeAudioOutput.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/StationSurroundings.h"

namespace quellmark::fakes {

// Hands every call to a line the test keeps, so that the line outlives its
// replacement in the station's switchable keying line.
class ForwardingSerialLines final : public SerialLines {
public:
    explicit ForwardingSerialLines(SerialLines& to) : to_(to) {}
    bool Open(const char* portName) override { return to_.Open(portName); }
    bool SetLines(bool dtr, bool rts) override { return to_.SetLines(dtr, rts); }
    void Close() override { to_.Close(); }
    const char* LastError() const override { return to_.LastError(); }

private:
    SerialLines& to_;
};

// A started station whose keying line the radio setup can switch; each line
// the factory makes is kept (and logs its calls) for the test to look at.
struct SetupRig : StationSurroundings {
    // Each line the factory makes fails as these say.
    bool failOpen = false;
    bool failLines = false;

    FakeAudioInput input;
    FakeAudioOutput output;
    std::vector<std::unique_ptr<FakeSerialLines>> owned;  // every line, kept to the end of the test
    FakeSerialLines* first = owned.emplace_back(std::make_unique<FakeSerialLines>()).get();
    SwitchablePttLine lines{std::make_unique<SerialPtt>(std::make_unique<ForwardingSerialLines>(*first))};
    std::vector<FakeSerialLines*> made;
    std::vector<StationRadio> madeFor;
    std::vector<std::string> log;        // what happened to which line, in order
    std::unique_ptr<Station> station;
    SettingsFile settings{dir.File("quellmark.conf"), [](const std::string&) {}};
    std::unique_ptr<RadioSetup> setup;

    SetupRig() {
        WriteConfig("QM1ABC COM2\n");
        Watch(*first, "first");
        station = MakeStation(input, output, lines);
        station->FormActivate();
        settings.Load();
        setup = std::make_unique<RadioSetup>(
            *station, settings, lines,
            [this](const StationRadio& radio) {
                FakeSerialLines* line = owned.emplace_back(std::make_unique<FakeSerialLines>()).get();
                line->failOpen = failOpen;
                line->failLines = failLines;
                Watch(*line, "made" + std::to_string(made.size()));
                made.push_back(line);
                madeFor.push_back(radio);
                return std::make_unique<SerialPtt>(std::make_unique<ForwardingSerialLines>(*line));
            },
            StationRadio{}, [this] { log.push_back(std::string("hold, first ") + (first->open ? "open" : "closed")); });
    }
    void Watch(FakeSerialLines& line, const std::string& name) {
        line.onEvent = [this, name](const std::string& event) { log.push_back(name + ": " + event); };
    }
};

}  // namespace quellmark::fakes
