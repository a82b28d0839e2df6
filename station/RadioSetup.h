#pragma once
#include <functional>
#include <memory>
#include <string>

#include "io/PttLine.h"
#include "io/SwitchablePttLine.h"
#include "station/PttTest.h"
#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/SavedRadio.h"

namespace quellmark {

// What the radio settings dialog does, free of any toolkit: shows the saved
// radio, saves a changed one (keying changes apply at once, with PTT
// released first; sound devices, rate and level at the next start) and
// tests PTT with the settings being edited.
class RadioSetup {
public:
    // Makes what keys the transmitter for a radio's settings (its PTT method
    // and COM port files).
    using PttFactory = std::function<std::unique_ptr<PttLine>(const StationRadio&)>;

    // `inEffect`: the radio this run started with, command-line options
    // included. `hold` passes Test PTT's keyed second.
    RadioSetup(Station& station, SettingsFile& settings, SwitchablePttLine& lines, PttFactory factory,
               StationRadio inEffect, std::function<void()> hold);

    // What the settings file holds now.
    StationRadio Saved() const { return ReadStationRadio(settings_); }
    const StationRadio& InEffect() const { return inEffect_; }

    // Writes `radio` to the settings file. An empty string on success, else
    // the reason; nothing is applied then.
    std::string Save(const StationRadio& radio);
    // Whether the sound side of `radio` differs from what runs now, so that
    // it takes effect only at the next start.
    bool NeedsRestart(const StationRadio& radio) const { return SoundDiffers(radio, inEffect_); }

    // Keys for one second through `radio`'s settings, with the station's own
    // keying line closed meanwhile. Refused while the station transmits.
    PttTestResult TestPtt(const StationRadio& radio);

private:
    Station& station_;
    SettingsFile& settings_;
    SwitchablePttLine& lines_;
    PttFactory factory_;
    StationRadio inEffect_;
    std::function<void()> hold_;
};

}  // namespace quellmark
