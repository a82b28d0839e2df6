// The radio settings dialog over a station with fake devices: what it shows,
// what Save and Cancel do, a saved device that has gone, and Test PTT.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "station/window/RadioSettingsDialog.h"
#include "station/window/RadioWiring.h"
#include "station/window/TForm1.h"
#include "tests/support/RadioSetupRig.h"

namespace quellmark {
namespace {

using fakes::SetupRig;

// The two flags say whether a device records and whether it plays. Three of the four record and
// all four play, so with the default entry added the lists hold 4 inputs and 5 outputs.
const std::vector<SoundDeviceChoice> kDevices = {
    {"HDA Intel PCH: ALC892 Analog (hw:0,0)", "ALSA", true, true},
    {"USB Audio CODEC: - (hw:1,0)", "ALSA", true, true},
    {"HDA Intel PCH: HDMI 0 (hw:0,3)", "ALSA", false, true},
    {"pulse", "ALSA", true, true}};
// The tests lean on this choice: two rigs share the manufacturer "Hamlib", which makes that word
// ambiguous, while "IC-73" and "FT-991" each fit one rig. The models 3, 7300 and 2031 must stay
// out of the list.
const std::vector<RigChoice> kRigs = {{1, "Hamlib", "Dummy"},
                                      {2, "Hamlib", "NET rigctl"},
                                      {3073, "Icom", "IC-7300"},
                                      {1035, "Yaesu", "FT-991"}};

// The method is CAT, yet a COM path and the CM108 device and pin are filled in as well. Comparing
// a whole radio with this one therefore also shows that the fields of the methods not chosen
// survive the dialog.
StationRadio SavedRadio() {
    StationRadio radio;
    radio.inputDevice = "USB Audio CODEC: - (hw:1,0)";
    radio.outputDevice = "USB Audio CODEC: - (hw:1,0)";
    radio.comPaths[0] = "/dev/ttyUSB0";
    radio.ptt = {PttMethod::Cat, 3073, "/dev/ttyUSB1", 19200, "/dev/hidraw1", 4};
    radio.sound = {48000, 6.5, -120.5, 85};
    return radio;
}

// Must run before Open() when the dialog is to show this radio. It returns void because the ASSERT
// macros need that; a failure here leaves this helper but does not stop the calling test.
void Save(SetupRig& rig, const StationRadio& radio) {
    ASSERT_TRUE(WriteStationRadio(rig.settings, radio));
    ASSERT_EQ(rig.settings.Save(), "");
}

// The clocks give round errors to check: 48009.6 is 9.6 above 48000, which is +200 ppm, and
// 47995.2 is 4.8 below it, which is -100 ppm.
std::unique_ptr<RadioSettingsDialog> Open(SetupRig& rig) {
    return std::make_unique<RadioSettingsDialog>(*rig.setup, kDevices, kRigs, [] {
        return SoundCardClocks{48000, 48009.6, 48000, 47995.2};
    }, nullptr);
}

TEST(RadioSettingsDialog, ShowsTheSavedRadio) {
    SetupRig rig;
    Save(rig, SavedRadio());
    const auto dialog = Open(rig);
    EXPECT_EQ(dialog->InputDevice().currentText(), "USB Audio CODEC: - (hw:1,0)  [ALSA]");
    EXPECT_EQ(dialog->OutputDevice().count(), 5) << "the default and the four output devices";
    EXPECT_EQ(dialog->InputDevice().count(), 4) << "the default and the three input devices";
    EXPECT_EQ(dialog->DeviceRate().currentData().toInt(), 48000);
    EXPECT_EQ(dialog->TxLevel().value(), 6.5);
    EXPECT_EQ(dialog->CapturePpm().value(), -120.5);
    EXPECT_EQ(dialog->PttMethodChoice().currentText(), "CAT through Hamlib");
    EXPECT_EQ(dialog->ComPath(0).text(), "/dev/ttyUSB0");
    EXPECT_EQ(dialog->ComPath(3).text(), "/dev/ttyS3");
    EXPECT_EQ(dialog->RigModel().currentText(), "Icom IC-7300 (3073)");
    EXPECT_EQ(dialog->RigPort().text(), "/dev/ttyUSB1");
    EXPECT_EQ(dialog->RigBaud().value(), 19200);
    EXPECT_TRUE(dialog->RigPort().isEnabled());
    EXPECT_FALSE(dialog->Cm108Device().isEnabled()) << "only the chosen method's fields are open";
    EXPECT_FALSE(dialog->ComPath(0).isEnabled());
    EXPECT_EQ(dialog->Clocks().text(),
              "capture 48000 samples/s, measured +200 ppm; playback 48000 samples/s, measured -100 ppm");
    EXPECT_EQ(dialog->Edited(), SavedRadio()) << "opening and reading back changes nothing";
    EXPECT_TRUE(dialog->Status().text().startsWith(QStringLiteral("This run differs from these settings")))
        << "the rig's station runs with the defaults, not with what the file now holds";
}

TEST(RadioSettingsDialog, RigModelIsFoundByAnyPartOfItsNameOrTypedAsANumber) {
    SetupRig rig;
    const auto dialog = Open(rig);
    EXPECT_EQ(dialog->Status().text(), "") << "nothing saved: the run uses what is shown";
    // "7300" stands in the middle of the entry, so this passes only if the completer matches
    // anywhere in the text; Qt's default of matching the beginning would find nothing.
    QCompleter& completer = *dialog->RigModel().completer();
    completer.setCompletionPrefix(QStringLiteral("7300"));
    ASSERT_EQ(completer.completionCount(), 1);
    EXPECT_EQ(completer.currentCompletion(), "Icom IC-7300 (3073)");
    dialog->RigModel().setEditText(QStringLiteral("Yaesu FT-991 (1035)"));
    EXPECT_EQ(dialog->Edited().ptt.rigModel, 1035);
    // 2031 is not in kRigs, and Edited() still hands back the typed number. The check against the
    // list comes later, when the dialog is accepted or PTT is tested.
    dialog->RigModel().setEditText(QStringLiteral("2031"));
    EXPECT_EQ(dialog->Edited().ptt.rigModel, 2031);
}

// The rig field as typed, at Save: it names one rig of Hamlib's list, which
// is saved, or the dialog refuses it, says why and saves nothing.
TEST(RadioSettingsDialog, ARigTypedByNameOrNumberIsSavedAsThatRigOrRefused) {
    struct Case {
        const char* typed;
        int saved;  // 0: refused
        const char* says;
    };
    // Names match without regard to case, and a part is enough if it fits a single rig. Text made
    // of digits is taken as a model number, never as part of a name: "7300" is refused although
    // IC-7300 contains it, and "1" is the Dummy rig. Blanks alone count as no choice.
    for (const Case& c : {Case{"FT-991", 1035, ""}, Case{"yaesu ft-991", 1035, ""}, Case{"IC-73", 3073, ""},
                          Case{"7300", 0, "Hamlib lists no rig model 7300"},
                          Case{"1", 1, ""}, Case{"Hamlib", 0, "\"Hamlib\" fits 2 rigs (Hamlib Dummy (1), Hamlib NET"},
                          Case{"Kenwood TS-590", 0, "No rig in Hamlib's list is called \"Kenwood TS-590\""},
                          Case{"3", 0, "Hamlib lists no rig model 3: choose the rig from the list."},
                          Case{"  ", 0, "Choose a rig model for CAT."}}) {
        // Each case gets a rig and a file of its own, so a model saved by one case cannot make the
        // next one pass.
        SetupRig rig;
        Save(rig, SavedRadio());
        const std::string before = rig.dir.Read("quellmark.conf");
        const auto dialog = Open(rig);
        dialog->RigModel().setEditText(QString::fromUtf8(c.typed));
        dialog->accept();
        if (c.saved > 0) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.typed << ": " << dialog->Status().text().toStdString();
            EXPECT_EQ(rig.setup->Saved().ptt.rigModel, c.saved) << c.typed;
        } else {
            EXPECT_NE(dialog->result(), QDialog::Accepted) << c.typed;
            // Only the beginning is compared, because a message can go on: the one for "Hamlib"
            // lists the rigs that fit, and the expected text stops inside that list.
            EXPECT_TRUE(dialog->Status().text().startsWith(QString::fromUtf8(c.says)))
                << c.typed << ": " << dialog->Status().text().toStdString();
            EXPECT_EQ(rig.dir.Read("quellmark.conf"), before) << c.typed;
            EXPECT_TRUE(rig.made.empty()) << c.typed << ": the keying line was not touched";
        }
    }
}

TEST(RadioSettingsDialog, TestPttRefusesARigHamlibDoesNotList) {
    SetupRig rig;
    Save(rig, SavedRadio());
    const auto dialog = Open(rig);
    // The refusal has the same words as at Save, but it appears beside the test button, in
    // TestResult(), and not in Status().
    dialog->RigModel().setEditText(QStringLiteral("3"));
    QTest::mouseClick(&dialog->TestPtt(), Qt::LeftButton);
    EXPECT_EQ(dialog->TestResult().text(), "Hamlib lists no rig model 3: choose the rig from the list.");
    EXPECT_TRUE(rig.made.empty()) << "nothing was made to key";
}

TEST(RadioSettingsDialog, SaveWritesTheFileAndAppliesTheKeyingAtOnce) {
    SetupRig rig;
    Save(rig, SavedRadio());
    const auto dialog = Open(rig);
    // The GPIO field was closed under CAT. setCurrentIndex signals the change directly, so the
    // field is open by the next line without any event loop.
    dialog->PttMethodChoice().setCurrentIndex(2);  // CM108
    EXPECT_TRUE(dialog->Cm108Gpio().isEnabled());
    dialog->Cm108Gpio().setValue(5);
    // The entry is looked up by its data, the bare device name, since the shown text has the
    // driver added, as in "pulse  [ALSA]".
    dialog->InputDevice().setCurrentIndex(dialog->InputDevice().findData(QStringLiteral("pulse")));
    dialog->TxLevel().setValue(12);
    // Drops what was logged before the click, so that the first entry checked below is the first
    // thing Save did to the keying lines. That has to be the release of the old line, or the
    // transmitter could stay keyed while the method changes.
    rig.log.clear();
    QTest::mouseClick(&dialog->SaveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << dialog->Status().text().toStdString();

    StationRadio expected = SavedRadio();
    expected.ptt.method = PttMethod::Cm108;
    expected.ptt.cm108Gpio = 5;
    expected.inputDevice = "pulse";
    expected.sound.txLevelDb = 12;
    // A second SettingsFile loads the file from disk, so the comparison covers what was really
    // written and not the values rig.settings holds in memory.
    SettingsFile reread(rig.dir.File("quellmark.conf"), [](const std::string&) {});
    reread.Load();
    EXPECT_EQ(ReadStationRadio(reread), expected);
    // One keying line was made, and it was made from the complete new radio.
    ASSERT_EQ(rig.madeFor.size(), 1u);
    EXPECT_EQ(rig.madeFor[0], expected);
    EXPECT_EQ(rig.log.front(), "first: lines DTR=0 RTS=0") << "released before the change";
    // The new keying is in use already, but a restart is still called for: the saved sound
    // settings differ from those this run started with.
    EXPECT_TRUE(rig.setup->NeedsRestart(expected));
}

TEST(RadioSettingsDialog, CancelChangesNothing) {
    SetupRig rig;
    Save(rig, SavedRadio());
    const std::string before = rig.dir.Read("quellmark.conf");
    const auto dialog = Open(rig);
    // One edit each to the keying method (index 3 is VOX), a path and a sound device, so that a
    // leak from any of them would show in the file or in Saved().
    dialog->PttMethodChoice().setCurrentIndex(3);
    dialog->ComPath(1).setText(QStringLiteral("/dev/ttyACM0"));
    dialog->OutputDevice().setCurrentIndex(0);
    rig.log.clear();
    dialog->reject();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(rig.dir.Read("quellmark.conf"), before);
    EXPECT_EQ(rig.setup->Saved(), SavedRadio());
    EXPECT_TRUE(rig.log.empty()) << "the keying line was not touched";
    EXPECT_TRUE(rig.made.empty());
}

TEST(RadioSettingsDialog, ASavedDeviceThatHasGoneIsShownAsSuchAndKeptUntilChanged) {
    SetupRig rig;
    StationRadio radio = SavedRadio();
    // This name is not in kDevices, which is how the dialog sees a sound card that was unplugged
    // after the settings were saved.
    radio.inputDevice = "USB PnP Sound Device: Audio (hw:2,0)";
    Save(rig, radio);
    const auto dialog = Open(rig);
    EXPECT_EQ(dialog->InputDevice().currentText(), "USB PnP Sound Device: Audio (hw:2,0)  (not present now)");
    // The note "(not present now)" belongs to the shown text only. Edited() has to give the bare
    // name, or saving some other change would lose the operator's device.
    EXPECT_EQ(dialog->Edited().inputDevice, radio.inputDevice);
    // Index 0 is the default entry, which is stored as an empty name.
    dialog->InputDevice().setCurrentIndex(0);
    EXPECT_EQ(dialog->InputDevice().currentText(), "System default");
    EXPECT_EQ(dialog->Edited().inputDevice, "");
}

TEST(RadioSettingsDialog, AFileThatCannotBeWrittenIsShownAndTheDialogStays) {
    SetupRig rig;
    // The folder "gone" is not created in the test, so writing the file fails.
    SettingsFile nowhere(rig.dir.File("gone/quellmark.conf"), [](const std::string&) {});
    RadioSetup setup(*rig.station, nowhere, rig.lines, [](const StationRadio&) { return nullptr; }, StationRadio{},
                     [] {});
    // The first nullptr stands where Open() passes the clock function, so this also builds the
    // dialog without a source of clock readings.
    RadioSettingsDialog dialog(setup, kDevices, kRigs, nullptr, nullptr);
    dialog.PttMethodChoice().setCurrentIndex(3);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Status().text().contains(QStringLiteral("not saved"))) << dialog.Status().text().toStdString();
}

TEST(RadioSettingsDialog, TestPttKeysTheFakePttForItsHoldAndSaysHowItWent) {
    // Nothing is saved here, so the dialog starts from the default radio, which keys through the
    // DTR and RTS lines of a COM port.
    SetupRig rig;
    const auto dialog = Open(rig);
    dialog->ComPath(1).setText(QStringLiteral("/dev/ttyUSB7"));
    rig.log.clear();
    QTest::mouseClick(&dialog->TestPtt(), Qt::LeftButton);
    EXPECT_EQ(dialog->TestResult().text(), "PTT was keyed for 1 second and released.");
    // std::search finds these three only as neighbours in this order, whatever was logged around
    // them. "first closed" means that the station's own line is closed during the hold, while the
    // line made for the test is keyed.
    const std::vector<std::string> keyedHeldReleased = {"made0: lines DTR=1 RTS=1", "hold, first closed",
                                                        "made0: lines DTR=0 RTS=0"};
    EXPECT_NE(std::search(rig.log.begin(), rig.log.end(), keyedHeldReleased.begin(), keyedHeldReleased.end()),
              rig.log.end());
    ASSERT_EQ(rig.madeFor.size(), 1u);
    EXPECT_EQ(rig.madeFor[0].comPaths[1], "/dev/ttyUSB7") << "the settings being edited are tested";
    // The station's own line is open again after the test and stays released, so the station can
    // go on keying as before.
    EXPECT_TRUE(rig.first->open);
    EXPECT_FALSE(rig.first->Keyed());

    // From here on a line cannot be opened; the click must then show the error of the port in
    // place of the success text.
    rig.failOpen = true;
    QTest::mouseClick(&dialog->TestPtt(), Qt::LeftButton);
    EXPECT_TRUE(dialog->TestResult().text().contains(QString::fromUtf8(fakes::FakeSerialLines::kOpenError)))
        << dialog->TestResult().text().toStdString();

    dialog->PttMethodChoice().setCurrentIndex(3);
    EXPECT_FALSE(dialog->TestPtt().isEnabled()) << "nothing to key with VOX";
}

TEST(RadioSettingsDialog, RadioCommandSitsAfterSetUpAndFollowsIt) {
    SetupRig rig;
    TForm1 form;
    // Taken before the command is added: removing the one new action from the later list must give
    // exactly this list back, order included.
    const QList<QAction*> before = form.menuBar()->actions();
    AddRadioSettings(form, *rig.setup, {});
    QList<QAction*> after = form.menuBar()->actions();
    ASSERT_EQ(after.size(), before.size() + 1);
    const qsizetype setUp = after.indexOf(&form.SetUp1());
    ASSERT_GE(setUp, 0);
    QAction* radio = after.at(setUp + 1);
    EXPECT_EQ(radio->objectName(), "Radio1");
    EXPECT_EQ(radio->text(), "&Radio...");
    after.removeOne(radio);
    EXPECT_EQ(after, before) << "the designed commands keep their order";
    // Only Set Up is switched here. The radio command has to follow by itself, in both directions.
    form.SetUp1().setEnabled(false);  // as while transmitting
    EXPECT_FALSE(radio->isEnabled());
    form.SetUp1().setEnabled(true);
    EXPECT_TRUE(radio->isEnabled());
}

TEST(RadioSettingsDialog, ClockErrorText) {
    struct Case {
        SoundCardClocks clocks;
        const char* text;
    };
    // A nominal rate of 0 means the side is not open, and a measured rate of 0 beside a nominal
    // one means not settled. Otherwise the error is the difference in millionths: 22.05 / 44100 is
    // +500 ppm. A zero error keeps its plus sign.
    for (const Case& c : {Case{{0, 0, 0, 0}, "capture not open; playback not open"},
                          Case{{11025, 0, 48000, 0}, "capture 11025 samples/s, not settled yet; playback 48000 "
                                                     "samples/s, not settled yet"},
                          Case{{44100, 44122.05, 44100, 44100}, "capture 44100 samples/s, measured +500 ppm; playback "
                                                                "44100 samples/s, measured +0 ppm"}}) {
        EXPECT_EQ(ClockErrorText(c.clocks), c.text);
    }
}

}  // namespace
}  // namespace quellmark
