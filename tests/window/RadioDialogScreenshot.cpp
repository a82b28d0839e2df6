// Renders the radio settings dialog on the offscreen platform for the README:
// a USB sound card at 48000 samples/s and an Icom rig keyed through CAT, with
// Hamlib's own rig list.
//   radio_dialog_screenshot FILE.png
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <cstdio>

#include "io/hamlib/HamlibRigList.h"
#include "station/window/RadioSettingsDialog.h"
#include "tests/support/RadioSetupRig.h"

int main(int argc, char** argv) {
    using namespace quellmark;
    // The platform plugin is picked while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication takes the Qt options it knows, such as -platform, out of argv and lowers argc.
    // Counting afterwards leaves the program's own arguments.
    if (argc != 2) {
        std::fprintf(stderr, "usage: radio_dialog_screenshot FILE.png\n");
        return 2;
    }
    fakes::SetupRig rig;
    StationRadio radio;
    radio.inputDevice = "USB Audio CODEC: - (hw:1,0)";
    radio.outputDevice = "USB Audio CODEC: - (hw:1,0)";
    radio.ptt = {PttMethod::Cat, 3073, "/dev/serial/by-id/usb-Silicon_Labs_CP2102N-if00-port0", 115200,
                       "/dev/hidraw0", 3};
    radio.sound = {48000, 6, 0, 0};
    WriteStationRadio(rig.settings, radio);
    rig.settings.Save();
    const std::vector<SoundDeviceChoice> devices = {{"HDA Intel PCH: ALC892 Analog (hw:0,0)", "ALSA", true, true},
                                                    {"USB Audio CODEC: - (hw:1,0)", "ALSA", true, true},
                                                    {"pulse", "ALSA", true, true},
                                                    {"default", "ALSA", true, true}};
    std::vector<RigChoice> rigs;
    for (const RigModelEntry& entry : ListRigModels()) rigs.push_back({entry.model, entry.manufacturer, entry.name});
    // The station runs with what the file holds.
    RadioSetup setup(*rig.station, rig.settings, rig.lines, [](const StationRadio&) { return nullptr; }, radio, [] {});
    // The clock figures are nominal and measured rates in pairs: 48011.5 against 48000 is about
    // +240 ppm for capture, and 48011.2 is about +233 ppm for playback.
    RadioSettingsDialog dialog(setup, devices, rigs, [] { return SoundCardClocks{48000, 48011.5, 48000, 48011.2}; },
                               nullptr);
    dialog.show();
    // Lets the events queued by show() run before the picture is taken.
    QApplication::processEvents();
    // save() picks the image format from the file name's suffix and returns false for an unknown
    // suffix as well as for a path it cannot write.
    if (!dialog.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "radio_dialog_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
