// The Quellmark station program: the operator window over the station logic
// and the devices it works with.
#include <unistd.h>

#include <QDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "io/QuietStderr.h"
#include "io/hamlib/HamlibRigList.h"
#include "io/portaudio/PortAudioDevices.h"
#include "program/DeviceChoice.h"
#include "program/DiagnosticHooks.h"
#include "program/DisplayCheck.h"
#include "program/ProgramData.h"
#include "program/PttGuardian.h"
#include "program/RadioForThisRun.h"
#include "program/StationDevices.h"
#include "program/StationOptions.h"
#include "station/ConfigFile.h"
#include "station/LoggingFaultReport.h"
#include "station/OperatingLoop.h"
#include "station/RadioSetup.h"
#include "station/SavedRadio.h"
#include "station/SettingsFile.h"
#include "station/StationSettingKeys.h"
#include "station/Station.h"
#include "station/StationFolder.h"
#include <QPlainTextEdit>

#include "cli/Version.h"
#include "station/ContactSettings.h"
#include "station/StationFolderLock.h"
#include "station/operating/AdifLog.h"
#include "station/window/ContactPanel.h"
#include "station/window/ContactWiring.h"
#include "station/window/DeviceFallbackNotice.h"
#include "station/window/WindowFit.h"
#include "station/operating/StationLog.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/QtStationTimers.h"
#include "station/window/RadioWiring.h"
#include "station/window/UdpSettingsDialog.h"
#include "station/window/UdpWiring.h"
#include "station/window/StationApplication.h"
#include "station/window/ReceiverChoiceWiring.h"
#include "station/window/ToleranceWiring.h"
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
    std::cerr << "quellmark: " << reason << "; " << SoundServerAdvice() << '\n';
    return false;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The folder rule: --station-dir, else a working directory that holds
// QUORTONE.INI, else $XDG_DATA_HOME/quellmark (created on first start).
std::string StationFolder(const StationOptions& options) {
    const std::string working = QDir::currentPath().toStdString();
    std::error_code ignored;
    const std::string xdg = EnvironmentValue("XDG_DATA_HOME");
    const std::string home = EnvironmentValue("HOME");
    StationFolderInputs inputs;
    inputs.stationDirOption = options.stationDir;
    inputs.workingDirectory = working;
    inputs.workingDirectoryHasConfig =
        std::filesystem::exists(std::filesystem::path(working) / std::string(kConfigFileName), ignored);
    inputs.xdgDataHome = xdg;
    inputs.home = home;
    const std::string folder = ChooseStationFolder(inputs);
    const std::string problem = PrepareStationFolder(folder);
    if (problem.empty()) return std::filesystem::absolute(folder, ignored).string();
    std::cerr << "quellmark: " << problem << "; using the working directory " << working << '\n';
    return working;
}

// The loggers' UDP server: --udp for this run, else the saved one when
// turned on; none (off) by default.
std::optional<udp::Server> UdpServerForThisRun(const SettingsFile& saved, const StationOptions& options) {
    std::string reason;
    if (!options.udp.empty()) return udp::ParseServer(options.udp, reason);  // checked by the command line
    if (saved.Get(settings::kUdp) != "on") return std::nullopt;
    udp::Server server;
    server.host = saved.Get(settings::kUdpHost);
    server.port = saved.Get(settings::kUdpPort);
    server.multicastTtl = saved.Get(settings::kUdpTtl);
    return server;
}

// The saved choices of the operating loop with the command line's on top.
OperatingChoices ChoicesForThisRun(const SettingsFile& settings, const StationOptions& options) {
    OperatingChoices choices = ReadOperatingChoices(settings);
    if (options.timedSeconds) {
        choices.timed = *options.timedSeconds > 0;
        if (choices.timed) choices.periodSeconds = *options.timedSeconds;
    }
    if (options.txFirst) choices.txPeriod = *options.txFirst ? TxPeriod::First : TxPeriod::Second;
    if (options.save == "none") choices.save = SaveMode::None;
    if (options.save == "pinged") choices.save = SaveMode::Pinged;
    if (options.save == "all") choices.save = SaveMode::All;
    return choices;
}

// What the radio settings dialog lists: the sound devices PortAudio has now
// (none when it cannot say) and the rigs Hamlib knows.
std::vector<SoundDeviceChoice> SoundDeviceChoices() {
    std::vector<AudioDeviceEntry> entries;
    std::string reason;
    {
        QuietStderr quiet;
        ListAudioDevices(entries, reason);
    }
    std::vector<SoundDeviceChoice> choices;
    for (const AudioDeviceEntry& entry : entries) {
        choices.push_back({entry.name, entry.hostApi, entry.inputChannels > 0, entry.outputChannels > 0});
    }
    return choices;
}

std::vector<RigChoice> RigChoices() {
    std::vector<RigChoice> choices;
    for (const RigModelEntry& rig : ListRigModels()) choices.push_back({rig.model, rig.manufacturer, rig.name});
    return choices;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == kPttGuardianOption) return RunPttGuardian();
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
        ExplainMissingDevices(audioDevices, std::cerr);
        return 0;
    }
    std::string problem;
    std::string conversion;
    if (!CheckStationOptions(options, audioDevices, problem, &conversion)) {
        std::cerr << "quellmark: " << problem << '\n';
        return kBadStartExitStatus;
    }
    if (!conversion.empty()) std::cerr << "quellmark: --capture-file " << options.captureFile << ": " << conversion << '\n';
    if (const std::string noDisplay = MissingDisplayMessage(); !noDisplay.empty()) {
        std::cerr << noDisplay << '\n';
        return kBadStartExitStatus;
    }

    // Started before any device or file is opened, so that it holds none of
    // them; it says goodbye when main ends, and releases a rig keyed through
    // Hamlib if the station dies instead.
    PttGuardian guardian;

    // The station's files: QUORTONE.INI, quellmark.conf, quellmark.log and
    // the recordings, all in one folder.
    const std::string stationFolder = StationFolder(options);
    const auto inFolder = [&stationFolder](std::string_view name) {
        return (std::filesystem::path(stationFolder) / name).string();
    };
    // One station per folder: a second one would write the same log,
    // settings and recordings.
    const StationFolderLock folderLock(stationFolder);
    if (!folderLock.Held()) {
        std::cerr << "quellmark: " << folderLock.Refusal() << '\n';
        return kBadStartExitStatus;
    }
    SystemClock clock;
    StationLog log(inFolder(kLogFileName), [](const std::string& text) { std::cerr << "quellmark: " << text << '\n'; });
    StderrFaultReport stderrFaults;
    LoggingFaultReport faults(stderrFaults, log, clock);
    const auto warn = [&log, &clock](const std::string& text) {
        std::cerr << "quellmark: " << text << '\n';
        LogLine line(clock.Now(), "WARNING");
        line.Text("text", text);
        log.Append(line);
    };
    SettingsFile settings(inFolder(kSettingsFileName), warn);
    settings.Load();
    // The saved radio with the command line on top; a saved sound device
    // that has gone is named and the default used for this run.
    const StationRadio saved = ReadStationRadio(settings);
    const bool listed = !NamesSavedDevice(saved, options) || !audioDevices.empty() || ReadDeviceList(audioDevices);
    std::vector<std::string> deviceFallbacks;
    const StationRadio radio =
        RadioForThisRun(saved, options, listed ? &audioDevices : nullptr, [&warn, &deviceFallbacks](const std::string& text) {
            warn(text);
            deviceFallbacks.push_back(text);
        });
    const std::string recordingsFolder = inFolder("recordings");
    guardian.Watch(radio.ptt);

    // Only while the toolkit opens its display: a failure there is a start
    // error with the program's own message, not an abort.
    std::optional<DisplayFailureGuard> displayGuard(std::in_place);
    StationApplication app(argc, argv);
    displayGuard.reset();
    TerminationSignals termination;
    StationDevices devices(options, radio, faults);

    TForm1 form;
    WindowViews views(form);
    QtStationTimers timers(form);
    QtMessageBoxes boxes(&form);
    QtDesktop desktop(form);
    Station station(views, timers, boxes, faults, desktop, devices.Input(), devices.Output(), devices.Ptt(),
                    stationFolder, ProgramDataDirectory(RunningProgramFile()));
    OperatingPanel& panel = AddOperatingPanel(form);
    OperatingLoop loop(station, views, panel, clock, log, recordingsFolder, ChoicesForThisRun(settings, options));
    WireStation(form, station, [&loop] { loop.Button1Click(); });
    RadioSetup radioSetup(
        station, settings, devices.Ptt(), [&devices, &guardian](const StationRadio& chosen) {
            guardian.Watch(chosen.ptt);
            return devices.MakePtt(chosen);
        },
        radio, [] { std::this_thread::sleep_for(std::chrono::seconds(1)); });
    AddRadioSettings(form, radioSetup, {SoundDeviceChoices, RigChoices(), [&devices] {
                                            return SoundCardClocks{devices.CaptureDeviceRate(),
                                                                   devices.CaptureMeasuredRate(),
                                                                   devices.PlaybackDeviceRate(),
                                                                   devices.PlaybackMeasuredRate()};
                                        }});
    // A change made in the window that cannot be saved: the notice line
    // says so, standard error and the log too, whichever control it was.
    const auto unsaved = [&warn, &panel](const std::string& text) {
        warn(text);
        panel.ShowNotice(text);
    };
    WireOperating(form, panel, loop, settings, recordingsFolder, unsaved);
    // The contact: its panel under the designed controls, its log beside the
    // station's.
    ContactSession contact(std::string(station.Config().Callsign()), ReadContactChoices(settings));
    loop.AttachContact(&contact);
    const AdifLog adif(inFolder(kAdifLogName), VersionNumber());
    ContactPanel& contactPanel = AddContactPanel(form);
    AddUdpSettings(form, settings);
    // The loggers' and maps' UDP server: as saved, or --udp for this run.
    UdpLink* udpLink = nullptr;
    if (const std::optional<udp::Server> server = UdpServerForThisRun(settings, options)) {
        udpLink = &WireUdp({form, panel, contactPanel, contact, loop, station, log, clock, *server, VersionNumber()});
    }
    WireContact({form, contactPanel, panel, contact, loop, station, settings, adif, log, clock, unsaved,
                 [udpLink, &clock](const LoggedContact& c, const std::string& record) {
                     if (udpLink) UdpLogged(*udpLink, c, AdifHeader(clock.Now(), VersionNumber()) + record);
                 }});
    if (!options.dxCall.empty()) {
        QString call = QString::fromStdString(options.dxCall).toUpper();
        form.Memo(TextView::Memo6).setPlainText(call);  // the DX call follows the Other Station field
    }
    WireReceiverChoice(form, station, &settings, unsaved);
    WireTolerance(panel, station, &settings, unsaved);
    ShowDeviceFallbacks(form, deviceFallbacks);
    InstallDiagnosticHooks(options, form, boxes);
    // A termination signal ends every event loop, a message box's included,
    // and keeps further boxes from waiting; the shutdown below then releases
    // the transmitter.
    QObject::connect(&termination, &TerminationSignals::Received, &app, [&boxes] {
        boxes.Silence();
        StationApplication::exit(0);
    });

    const auto started = std::chrono::steady_clock::now();
    form.show();
    KeepPanelsUnclipped(form);
    // The start-up sequence runs on the window's first activation. A window
    // manager activates a new window by itself; a bare X server (a kiosk
    // display, Xvfb) does not, so the program asks for it.
    form.activateWindow();
    app.exec();
    station.Shutdown();  // closing the window has done this already, unless a signal ended the loop
    loop.Finish();
    if (options.reportCapture) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr,
                     "quellmark: capture: %.1f s running, %u buffers into the ring, %u processed; "
                     "%llu samples found no buffer, %llu input overflows\n",
                     seconds, station.Ring().writeCounter, station.Ring().readCounter,
                     static_cast<unsigned long long>(devices.CaptureSamplesWithoutBuffer()),
                     static_cast<unsigned long long>(devices.CaptureOverflows()));
        std::fprintf(stderr,
                     "quellmark: sound card: capture opened at %.0f samples/s, measured %.1f; "
                     "playback opened at %.0f samples/s, measured %.1f (0: not opened or not yet measured)\n",
                     devices.CaptureDeviceRate(), devices.CaptureMeasuredRate(), devices.PlaybackDeviceRate(),
                     devices.PlaybackMeasuredRate());
    }
    if (app.Failed()) boxes.Error(app.FailureMessage());
    // A sound server that stopped answering keeps a device call waiting; the
    // audio library's own cleanup would wait with it, so the program ends
    // without it (the transmitter is released already).
    if (station.DevicesLeftBehind()) {
        guardian.Goodbye();
        std::fflush(nullptr);
        _exit(0);
    }
    return 0;
}
