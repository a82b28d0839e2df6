#include "program/StationOptions.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <vector>

#include "cli/HelpFormat.h"
#include "cli/Version.h"
#include "io/wavdevice/WavReplayCapture.h"
#include "program/DeviceChoice.h"

namespace quellmark {
namespace {

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

class DiscardingSink final : public AudioCompletionSink {
public:
    void BufferDone(const AudioBufferHeader&) override {}
};

}  // namespace

OptionsVerdict ParseStationOptions(int argc, const char* const* argv, StationOptions& options, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app("Quellmark station: the meteor-scatter modem's operator window. Without options it uses the "
                 "system's default sound devices and the serial ports COM1..COM4 = /dev/ttyS0../dev/ttyS3.",
                 "quellmark");
    app.set_version_flag("--version", VersionLine("quellmark"), "print the version and exit");
    UseWrappingHelp(app);
    app.add_flag("--list-devices", options.listDevices, "list the audio input and output devices by name and exit");
    auto* input = app.add_option("--input-device", options.inputDevice, "capture from the audio device NAME")
                      ->type_name("NAME");
    auto* output = app.add_option("--output-device", options.outputDevice, "play to the audio device NAME")
                       ->type_name("NAME");
    auto* capture = app.add_option("--capture-file", options.captureFile,
                                   "replay a 16-bit mono WAV file at 11025 samples/s as the sound card's input, "
                                   "at the real rate; silence after its end")
                        ->type_name("FILE.wav");
    auto* playback = app.add_option("--playback-file", options.playbackFile,
                                    "record what the station plays into a WAV file, at the real rate, instead "
                                    "of the sound card")
                         ->type_name("FILE.wav");
    capture->excludes(input);
    playback->excludes(output);
    std::vector<std::string> comMaps;
    app.add_option("--com", comMaps,
                   "open another device file for a PTT port, e.g. COM1=/dev/ttyUSB0 (repeatable; COM1..COM4)")
        ->type_name("COMn=PATH")
        ->take_all();
    int timed = -1;
    auto* timedOption = app.add_option("--timed", timed,
                                       "timed transmit/receive periods of SECONDS (5, 10, 15, 30 or 60; 0 = off) "
                                       "for this run")
                            ->type_name("SECONDS")
                            ->check(CLI::IsMember({0, 5, 10, 15, 30, 60}));
    bool txFirst = false;
    bool txSecond = false;
    auto* first = app.add_flag("--tx-first", txFirst, "send in the 1st period of each pair (even multiples of the "
                                                      "period length since 00:00 UTC) for this run");
    auto* second = app.add_flag("--tx-second", txSecond, "send in the 2nd period of each pair for this run");
    first->excludes(second);
    app.add_option("--save", options.save, "record receive periods as WAV files for this run: none, pinged or all")
        ->type_name("MODE")
        ->check(CLI::IsMember({"none", "pinged", "all"}));
    app.add_option("--station-dir", options.stationDir,
                   "keep QUORTONE.INI, quellmark.conf, quellmark.log and recordings/ in DIR (default: the working "
                   "directory if it holds QUORTONE.INI, else $XDG_DATA_HOME/quellmark)")
        ->type_name("DIR");
    auto* diagnostics = app.add_option_group("Diagnostics", "hooks for running the station from scripts");
    diagnostics->add_flag("--print-validated", options.printValidated,
                          "print the validated-data line on stdout whenever it changes");
    diagnostics->add_option("--exit-after", options.exitAfterSeconds, "close the window after SECONDS")
        ->type_name("SECONDS")
        ->check(CLI::PositiveNumber);
    diagnostics->add_option("--screenshot", options.screenshotFile,
                            "with --exit-after, save the window as a PNG file just before closing it")
        ->type_name("FILE.png");
    diagnostics->add_flag("--report-capture", options.reportCapture,
                          "on exit, print on stderr how many capture buffers reached the receiver and how much "
                          "audio the sound card had no buffer for");
    diagnostics->add_option("--transmit", options.transmitText,
                            "after start-up, paste TEXT into the transmit buffer and press \"Tx ON\"")
        ->type_name("TEXT");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {false, 0};
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return {false, 0};
    } catch (const CLI::ParseError& e) {
        err << "quellmark: " << OneLine(e.what()) << " (see --help)\n";
        return {false, kBadStartExitStatus};
    }
    if (timedOption->count() > 0) options.timedSeconds = timed;
    if (txFirst || txSecond) options.txFirst = txFirst;
    for (const std::string& map : comMaps) {
        if (!options.ports.Map(map.c_str())) {
            err << "quellmark: --com " << map << ": " << options.ports.LastError() << '\n';
            return {false, kBadStartExitStatus};
        }
    }
    return {true, 0};
}

bool CheckCaptureFile(const std::string& path, std::string& reason) {
    // The replay device itself decides what it can play; opening it once
    // checks the file the way the station will open it.
    WavReplayCapture replay(path.c_str());
    DiscardingSink sink;
    if (!replay.Open(AudioFormat{}, sink)) {
        reason = OneLine(replay.LastError());
        return false;
    }
    replay.Close();
    return true;
}

bool CheckStationOptions(const StationOptions& options, const std::vector<AudioDeviceEntry>& devices,
                         std::string& reason) {
    if (!options.captureFile.empty() && !CheckCaptureFile(options.captureFile, reason)) return false;
    return CheckDeviceChoice(AudioDirection::Input, options.inputDevice, devices, reason) &&
           CheckDeviceChoice(AudioDirection::Output, options.outputDevice, devices, reason);
}

}  // namespace quellmark
