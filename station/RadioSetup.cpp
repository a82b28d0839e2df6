/*
 * Applies and tests edited radio settings against a running station. Both paths swap or borrow the
 * keying line inside Station::WithPttClosed, and the record of the radio in effect decides what a
 * save has to change at once.
 */
#include "station/RadioSetup.h"

#include <utility>

namespace quellmark {

RadioSetup::RadioSetup(Station& station, SettingsFile& settings, SwitchablePttLine& lines, PttFactory factory,
                       StationRadio inEffect, std::function<void()> hold)
    : station_(station),
      settings_(settings),
      lines_(lines),
      factory_(std::move(factory)),
      inEffect_(std::move(inEffect)),
      hold_(std::move(hold)) {}

std::string RadioSetup::Save(const StationRadio& radio) {
    if (!WriteStationRadio(settings_, radio)) return "A device name or path holds a line break; nothing was saved.";
    const std::string problem = settings_.Save();
    if (!problem.empty()) return "The radio settings were not saved: " + problem;
    if (KeyingDiffers(radio, inEffect_)) {
        station_.WithPttClosed([this, &radio] { lines_.Replace(factory_(radio)); });
        // Only the keying half is brought up to date: the old sound settings stay in effect, so
        // NeedsRestart() goes on comparing with what runs.
        inEffect_.ptt = radio.ptt;
        inEffect_.comPaths = radio.comPaths;
    }
    return {};
}

PttTestResult RadioSetup::TestPtt(const StationRadio& radio) {
    if (station_.Transmitting()) return {false, "The station is transmitting: press \"Tx OFF\" first."};
    if (radio.ptt.method == PttMethod::None) return {false, "PTT method none (VOX): nothing is keyed."};
    PttTestResult result;
    station_.WithPttClosed([&] {
        // The test line lives only inside this callback, so it is destroyed before WithPttClosed
        // returns.
        const std::unique_ptr<PttLine> line = factory_(radio);
        result = RunPttTest(*line, station_.Config().PttPortName(), hold_);
    });
    return result;
}

}  // namespace quellmark
