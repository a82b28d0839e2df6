/*
 * Turns the command line into StationOptions and then checks what it names, in two stages.
 * ParseStationOptions sets up a CLI11 parser: some options write straight into the result, while
 * others land in locals and are copied only when they were given, so that an option left out stays
 * distinct from one given its default value. CheckStationOptions comes second, because it opens
 * the capture file and looks up the rig model and the device names, which parsing leaves alone.
 */
#include "program/StationOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "cli/HelpFormat.h"
#include "cli/PlainChoices.h"
#include "cli/Version.h"
#include "io/serial/ComPortName.h"
#include "io/hamlib/HamlibRigList.h"
#include "io/wavdevice/WavReplayCapture.h"
#include "program/DeviceChoice.h"
#include "station/network/UdpServer.h"

namespace quellmark {
namespace {

// Keeps a library's message to the one line the callers promise. Each break becomes one space, so
// "\r\n" turns into two.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The scripting hooks' delays: a number of seconds above 0 and at most a
// week, which the window's millisecond timers hold; nan and inf are no
// number of seconds.
constexpr double kMaxHookSeconds = 7 * 24 * 60 * 60;

// CLI11 takes an empty string from a validator as acceptance and any other text as the error to
// show.
CLI::Validator HookSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const double seconds = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so the whole text must be
            // consumed: "5s" leaves end at the "s" and is refused, while "1e3" passes as 1000.
            // "1e400" overflows to infinity and fails the isfinite test.
            const bool number = end != text.c_str() && *end == '\0' && std::isfinite(seconds);
            // Zero is refused because StationOptions uses 0 for a hook that is off. 604800 still
            // passes, 604801 does not.
            if (number && seconds > 0 && seconds <= kMaxHookSeconds) return {};
            return "SECONDS must be a number above 0 and at most 604800 (a week), not " + text;
        },
        "", "SECONDS");
}

// Opening a replay device takes a sink. CheckCaptureFile queues no buffers, so there is nothing to
// do with one that comes back.
class DiscardingSink final : public AudioCompletionSink {
public:
    void BufferDone(const AudioBufferHeader&) override {}
};

}  // namespace

// Refuses empty arguments, parses, copies the options that were given, then applies the --com
// mappings. Validators run inside the parse, so the values copied afterwards have passed their
// checks. When the verdict says not to run, `options` may be partly filled and should not be used;
// the exit status is 0 after help or version and 2 after an error.
OptionsVerdict ParseStationOptions(int argc, const char* const* argv, StationOptions& options, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app("Quellmark station: the meteor-scatter modem's operator window. Without options it uses the "
                 "radio saved in quellmark.conf: at first the system's default sound devices and the serial ports "
                 "COM1..COM4 = /dev/ttyS0../dev/ttyS3. The window needs a display (DISPLAY or WAYLAND_DISPLAY; "
                 "QT_QPA_PLATFORM=offscreen runs it unseen).",
                 "quellmark");
    app.set_version_flag("--version", VersionLine("quellmark"), "print the version and exit");
    UseWrappingHelp(app);
    app.add_flag("--list-devices", options.listDevices, "list the audio input and output devices by name and exit");
    auto* input = app.add_option("--input-device", options.inputDevice, "capture from the audio device NAME (instead of the saved one, for this run)")
                      ->type_name("NAME");
    auto* output = app.add_option("--output-device", options.outputDevice, "play to the audio device NAME (instead of the saved one, for this run)")
                       ->type_name("NAME");
    auto* capture = app.add_option("--capture-file", options.captureFile,
                                   "replay an audio file as the sound card's input, at the real rate (any "
                                   "rate, channels or sample format libsndfile reads: converted to 16-bit "
                                   "mono at 11025 samples/s, channels mixed); it runs on while the station "
                                   "transmits, silence after its end")
                        ->type_name("FILE");
    auto* playback = app.add_option("--playback-file", options.playbackFile,
                                    "record what the station plays into a WAV file, at the real rate, instead "
                                    "of the sound card; every transmission of the run is appended to it (an "
                                    "older file is replaced at the first), the header valid after each")
                         ->type_name("FILE.wav");
    // A file and a device name for the same direction are a parse error. The directions are
    // independent: --capture-file goes together with --output-device.
    capture->excludes(input);
    playback->excludes(output);
    std::vector<std::string> comMaps;
    // The mappings are only collected here and applied after the parse, where the port map can
    // refuse one with its own reason.
    app.add_option("--com", comMaps,
                   "open another device file for a PTT port, e.g. COM1=/dev/ttyUSB0, for this run (repeatable; "
                   "COM1..COM4)")
        ->type_name("COMn=PATH")
        ->take_all();
    // This start value is never copied out: 0 is a real choice (off), so whether --timed was given
    // is read from the option's count.
    int timed = -1;
    auto* timedOption = app.add_option("--timed", timed,
                                       "timed transmit/receive periods of SECONDS (5, 10, 15, 30 or 60; 0 = off) "
                                       "for this run")
                            ->type_name("SECONDS")
                            ->check(OneOf({"0", "5", "10", "15", "30", "60"}, "a period length in seconds"));
    bool txFirst = false;
    bool txSecond = false;
    auto* first = app.add_flag("--tx-first", txFirst, "send in the 1st period of each pair (even multiples of the "
                                                      "period length since 00:00 UTC) for this run");
    auto* second = app.add_flag("--tx-second", txSecond, "send in the 2nd period of each pair for this run");
    first->excludes(second);
    app.add_option("--save", options.save, "record receive periods as WAV files for this run: none, pinged or all")
        ->type_name("MODE")
        ->check(OneOf({"none", "pinged", "all"}, "a recording choice"));
    app.add_option("--udp", options.udp,
                   "send decodes, status and logged contacts to the loggers' and maps' UDP server at HOST:PORT "
                   "(e.g. 127.0.0.1:2237; a multicast group too) for this run, and take its requests")
        ->type_name("HOST:PORT")
        ->check([](const std::string& text) {
            std::string reason;
            // Only the verdict is used. The options keep the text, which is parsed again when the
            // server for this run is chosen.
            return udp::ParseServer(text, reason) ? std::string() : reason;
        });
    app.add_option("--dx-call", options.dxCall,
                   "start with CALL as the other station of the contact (the DX call and the Other Station field)")
        ->type_name("CALL")
        ->check([](const std::string& call) {
            // Either case is accepted; main turns the call into capitals before showing it. "AB-1"
            // is refused for its hyphen, and so is a call of 13 characters.
            const bool ok = !call.empty() && call.size() <= 12 &&
                            call.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/") ==
                                std::string::npos;
            return ok ? std::string() : std::string("a callsign of letters, digits and / (at most 12)");
        });
    app.add_option("--station-dir", options.stationDir,
                   "keep QUORTONE.INI, quellmark.conf, quellmark.log and recordings/ in DIR (default: the working "
                   "directory if it holds QUORTONE.INI, else $XDG_DATA_HOME/quellmark)")
        ->type_name("DIR");
    auto* radio = app.add_option_group("Radio", "each overrides the saved radio setting for this run");
    // This group's values go into locals first. RadioOverrides must hold only what was given, or
    // the defaults below would override the saved radio.
    std::string ptt;
    auto* pttOption = radio->add_option("--ptt", ptt,
                                        "key the transmitter through the COM port's DTR and RTS (serial, the "
                                        "default), the rig's CAT command (cat), a CM108 GPIO pin (cm108), or not "
                                        "at all, for VOX (none)")
                          ->type_name("METHOD")
                          ->check(OneOf({"serial", "cat", "cm108", "none"}, "a PTT method"));
    int rigModel = 0;
    auto* rigModelOption =
        radio->add_option("--rig-model", rigModel, "Hamlib's rig model number for CAT PTT (2: a rigctld on the network)")
            ->type_name("N")
            ->check(PositiveWholeNumber());
    std::string rigPort;
    auto* rigPortOption =
        radio->add_option("--rig-port", rigPort, "the rig's serial device, or HOST:PORT of rigctld for model 2")
            ->type_name("PORT");
    int rigBaud = 0;
    auto* rigBaudOption = radio->add_option("--rig-baud", rigBaud, "the rig's CAT baud rate (default: the rig's own)")
                              ->type_name("N")
                              ->check(PositiveWholeNumber());
    std::string cm108;
    auto* cm108Option =
        radio->add_option("--cm108", cm108, "the CM108 interface's hidraw device for CM108 PTT (default /dev/hidraw0)")
            ->type_name("DEVICE");
    int cm108Gpio = 0;
    auto* cm108GpioOption = radio->add_option("--cm108-gpio", cm108Gpio, "the CM108 GPIO pin wired to PTT (default 3)")
                                ->type_name("N")
                                ->check(NumberFrom(1, 8, true));
    int deviceRate = 0;
    auto* deviceRateOption =
        radio->add_option("--device-rate", deviceRate,
                          "open the sound card at N samples/s and convert to and from 11025 (default: 11025 when "
                          "the card takes it, else its own rate)")
            ->type_name("N")
            ->check(NumberFrom(8000, 384000, true));
    double txLevel = 0;
    auto* txLevelOption = radio->add_option("--tx-level", txLevel,
                                            "attenuate the transmitted tones by DB decibels (default 0: full level)")
                              ->type_name("DB")
                              ->check(NumberFrom(0, 60, false));
    auto* diagnostics = app.add_option_group("Diagnostics", "hooks for running the station from scripts");
    diagnostics->add_flag("--print-validated", options.printValidated,
                          "print the validated-data line on stdout whenever it changes");
    diagnostics->add_option("--exit-after", options.exitAfterSeconds,
                            "close the window after SECONDS (above 0, at most 604800: a week)")
        ->type_name("SECONDS")
        ->check(HookSeconds());
    diagnostics->add_option("--screenshot", options.screenshotFile,
                            "with --exit-after, save the window as a PNG file just before closing it")
        ->type_name("FILE.png");
    diagnostics->add_flag("--report-capture", options.reportCapture,
                          "on exit, print on stderr how many capture buffers reached the receiver and how much "
                          "audio the sound card had no buffer for");
    diagnostics->add_option("--transmit", options.transmitText,
                            "after start-up, paste TEXT into the transmit buffer and press \"Tx ON\"")
        ->type_name("TEXT");
    diagnostics->add_option("--fail-after", options.failAfterSeconds,
                            "let an error escape the event loop after SECONDS, to try the way out (above 0, "
                            "at most 604800)")
        ->type_name("SECONDS")
        ->check(HookSeconds());

    // An empty argument is never a meaningful name or value here, and the
    // parser would take it for an option group's empty name and loop for ever
    // on whatever follows it: refuse it before parsing.
    for (int i = 1; i < argc; ++i) {
        // The index counts from the first argument after the program name: for quellmark --ptt ""
        // the message names argument 2.
        if (argv[i][0] == '\0') {
            err << "quellmark: argument " << i << " is empty; every option and value needs some text (see --help)\n";
            return {false, kBadStartExitStatus};
        }
    }
    try {
        // CLI11 reports help and version by throwing, and both types derive from ParseError. Their
        // handlers must stay above the general one, or --help would print an error and exit with
        // 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {false, 0};
    } catch (const CLI::CallForVersion& e) {
        // The exception's text is the version line given to set_version_flag.
        out << e.what() << '\n';
        return {false, 0};
    } catch (const CLI::ParseError& e) {
        err << "quellmark: " << PlainParseError(e) << " (see --help)\n";
        return {false, kBadStartExitStatus};
    }
    // "--timed 0" has to reach the options as 0, to turn saved timed periods off for this run;
    // without the option the value stays unset and the saved choice holds.
    if (timedOption->count() > 0) options.timedSeconds = timed;
    // The flags exclude each other, so one variable settles it: --tx-first stores true,
    // --tx-second leaves txFirst false and stores false, and neither leaves the saved period in
    // force.
    if (txFirst || txSecond) options.txFirst = txFirst;
    RadioOverrides& overrides = options.radio;
    // The count decides here, not the value: "--tx-level 0" must replace a saved level of 6 dB
    // with full level, which a test for a nonzero value would miss.
    if (pttOption->count() > 0) overrides.ptt = PttMethodFromName(ptt);
    if (rigModelOption->count() > 0) overrides.rigModel = rigModel;
    if (rigPortOption->count() > 0) overrides.rigPort = rigPort;
    if (rigBaudOption->count() > 0) overrides.rigBaud = rigBaud;
    if (cm108Option->count() > 0) overrides.cm108Device = cm108;
    if (cm108GpioOption->count() > 0) overrides.cm108Gpio = cm108Gpio;
    if (deviceRateOption->count() > 0) overrides.deviceRate = deviceRate;
    if (txLevelOption->count() > 0) overrides.txLevelDb = txLevel;
    for (const std::string& map : comMaps) {
        // Mappings are applied in the order given, and the first one refused ends the start, with
        // those before it already in the map.
        if (!options.ports.Map(map.c_str())) {
            err << "quellmark: --com " << map << ": " << options.ports.LastError() << '\n';
            return {false, kBadStartExitStatus};
        }
        // For "COM1=/dev/ttyUSB0" the "=" is at position 4, so the name is "COM1". The cast of its
        // index relies on Map having accepted the text just before. RadioForThisRun reads comGiven
        // by position in kPttPortChoices, so the two orders must agree.
        const std::string_view portName = std::string_view(map).substr(0, map.find('='));
        options.comGiven[static_cast<std::size_t>(ComPortIndex(portName))] = true;
    }
    return {true, 0};
}

// Does a trial open and close with the station's own replay class, so the check cannot disagree
// with the device about which files are playable. `reason` is written only on failure and
// `conversion` only on success.
bool CheckCaptureFile(const std::string& path, std::string& reason, std::string* conversion) {
    // The replay device itself decides what it can play; opening it once
    // checks the file the way the station will open it.
    WavReplayCapture replay(path.c_str());
    DiscardingSink sink;
    if (!replay.Open(AudioFormat{}, sink)) {
        reason = OneLine(replay.LastError());
        return false;
    }
    if (conversion != nullptr) *conversion = replay.ConversionNote();
    replay.Close();
    return true;
}

// Stops at the first problem, in the order capture file, rig model, input device, output device,
// so `reason` describes that one alone. `conversion` may already be filled when a later check
// fails.
bool CheckStationOptions(const StationOptions& options, const std::vector<AudioDeviceEntry>& devices,
                         std::string& reason, std::string* conversion) {
    if (!options.captureFile.empty() && !CheckCaptureFile(options.captureFile, reason, conversion)) return false;
    // Hamlib's list is consulted only when --rig-model was given; a saved model is not checked
    // here.
    if (options.radio.rigModel && !RigModelListed(*options.radio.rigModel)) {
        reason = "--rig-model " + std::to_string(*options.radio.rigModel) +
                 ": Hamlib lists no such rig model (rigctl --list shows the numbers it knows)";
        return false;
    }
    // main passes an empty list when neither device is named, so this relies on CheckDeviceChoice
    // accepting an empty name as the default device. The output is looked at only once the input
    // has passed.
    return CheckDeviceChoice(AudioDirection::Input, options.inputDevice, devices, reason) &&
           CheckDeviceChoice(AudioDirection::Output, options.outputDevice, devices, reason);
}

}  // namespace quellmark
