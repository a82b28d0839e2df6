/*
 * Builds the radio settings window from the saved setup, reads its fields back into a StationRadio
 * and hands that to RadioSetup for testing or saving. The constructor lays out the fields, fills
 * the device lists and leaves the other settings to Show; Edited goes the opposite way, and both
 * Test PTT and Save work on what it returns. The device and rate boxes carry the stored value as
 * item data, while the method box relies on its index. Save is called only after the checks in
 * accept have passed, and each failure leaves the window open with a message.
 */
#include "station/window/RadioSettingsDialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace quellmark {
namespace {

// The method box's index selects from both arrays, so entry n of kMethodTexts must describe entry
// n of kMethods; reorder or extend them together.
constexpr std::array<PttMethod, 4> kMethods = {PttMethod::Serial, PttMethod::Cat, PttMethod::Cm108, PttMethod::None};
constexpr std::array<const char*, 4> kMethodTexts = {"COM port DTR and RTS (Set Up's port)", "CAT through Hamlib",
                                                     "CM108 GPIO through Hamlib", "None (VOX)"};
// The automatic choice, 0, is added separately, and Show appends a saved rate that is missing
// here.
constexpr std::array<int, 8> kRates = {8000, 11025, 16000, 22050, 44100, 48000, 96000, 192000};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The devices of one direction, the system's default first; a saved device
// that is not there now is shown as such and stays chosen until changed.
void FillDevices(QComboBox& combo, const std::vector<SoundDeviceChoice>& devices, bool input,
                 const std::string& saved) {
    // Empty item data stands for the default device; Edited reads it back as an empty name.
    combo.addItem(QStringLiteral("System default"), QString());
    bool present = saved.empty();
    for (const SoundDeviceChoice& device : devices) {
        // A device that does both directions passes in both lists.
        if (input ? !device.input : !device.output) continue;
        const QString label = device.hostApi.empty() ? Q(device.name) : Q(device.name + "  [" + device.hostApi + "]");
        // Only the bare name becomes data, and so what is saved and compared; the host API is for
        // the label alone.
        combo.addItem(label, Q(device.name));
        present = present || device.name == saved;
    }
    // The data is the saved name without the added words, so findData below selects this entry and
    // Edited returns the name unchanged.
    if (!present) combo.insertItem(1, Q(saved + "  (not present now)"), Q(saved));
    // findData gives -1 when nothing matches, which becomes the default at index 0.
    combo.setCurrentIndex(std::max(0, combo.findData(Q(saved))));
}

QString RigLabel(const RigChoice& rig) { return Q(RigLabelText(rig)); }

// Rounds to whole ppm and prints the plus sign too: 211.7 becomes "+212 ppm".
std::string Signed(double ppm) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.0f ppm", ppm);
    return text;
}

// The error is the ratio less one, in millionths: opened 48000 and measured 48010.176 give
// 1.000212, shown as "+212 ppm". The first return also keeps a zero rate from reaching the
// division.
std::string OneDirection(const char* name, double opened, double measured) {
    if (opened <= 0) return std::string(name) + " not open";
    char text[96];
    std::snprintf(text, sizeof text, "%s %.0f samples/s", name, opened);
    if (measured <= 0) return std::string(text) + ", not settled yet";
    return std::string(text) + ", measured " + Signed((measured / opened - 1.0) * 1e6);
}

}  // namespace

std::string ClockErrorText(const SoundCardClocks& clocks) {
    return OneDirection("capture", clocks.captureOpened, clocks.captureMeasured) + "; " +
           OneDirection("playback", clocks.playbackOpened, clocks.playbackMeasured);
}

// The setup is held by reference and must outlive the dialog; the rigs are copied, since the rig
// text is resolved against them for as long as the window is open. Every field has to exist before
// Show runs, because it writes to them without null checks.
RadioSettingsDialog::RadioSettingsDialog(RadioSetup& setup, const std::vector<SoundDeviceChoice>& devices,
                                         const std::vector<RigChoice>& rigs, std::function<SoundCardClocks()> clocks,
                                         QWidget* parent)
    : QDialog(parent), setup_(setup), rigs_(rigs), clockSource_(std::move(clocks)) {
    setObjectName(QStringLiteral("RadioSettings"));
    setWindowTitle(QStringLiteral("Radio"));
    const StationRadio saved = setup_.Saved();

    auto* sound = new QGroupBox(QStringLiteral("Sound card"), this);
    auto* soundForm = new QFormLayout(sound);
    input_ = new QComboBox(sound);
    output_ = new QComboBox(sound);
    FillDevices(*input_, devices, true, saved.inputDevice);
    FillDevices(*output_, devices, false, saved.outputDevice);
    rate_ = new QComboBox(sound);
    // Data 0 is what Edited stores as the device rate for this entry.
    rate_->addItem(QStringLiteral("Automatic (11025, else the card's own)"), 0);
    for (int rate : kRates) rate_->addItem(QString::number(rate), rate);
    txLevel_ = new QDoubleSpinBox(sound);
    txLevel_->setRange(0, 60);
    txLevel_->setDecimals(1);
    txLevel_->setSingleStep(0.5);
    txLevel_->setSuffix(QStringLiteral(" dB below full"));
    capturePpm_ = new QDoubleSpinBox(sound);
    playbackPpm_ = new QDoubleSpinBox(sound);
    for (QDoubleSpinBox* ppm : {capturePpm_, playbackPpm_}) {
        ppm->setRange(-10000, 10000);
        ppm->setDecimals(1);
        ppm->setSuffix(QStringLiteral(" ppm"));
    }
    clocks_ = new QLabel(sound);
    clocks_->setObjectName(QStringLiteral("Clocks"));
    clocks_->setWordWrap(true);
    auto* nextStart = new QLabel(QStringLiteral("Sound card changes take effect at the next start."), sound);
    soundForm->addRow(QStringLiteral("Input device:"), input_);
    soundForm->addRow(QStringLiteral("Output device:"), output_);
    soundForm->addRow(QStringLiteral("Device rate:"), rate_);
    soundForm->addRow(QStringLiteral("Tx level:"), txLevel_);
    soundForm->addRow(QStringLiteral("Capture correction:"), capturePpm_);
    soundForm->addRow(QStringLiteral("Playback correction:"), playbackPpm_);
    soundForm->addRow(QStringLiteral("Clock error:"), clocks_);
    soundForm->addRow(nextStart);

    auto* keying = new QGroupBox(QStringLiteral("Transmitter keying (PTT)"), this);
    auto* keyingForm = new QFormLayout(keying);
    method_ = new QComboBox(keying);
    for (const char* text : kMethodTexts) method_->addItem(QString::fromUtf8(text));
    keyingForm->addRow(QStringLiteral("PTT method:"), method_);
    auto* ports = new QGridLayout;
    // Two ports share a grid row, each taking a label column and a field column: port 3 (COM4)
    // lands in row 1, columns 2 and 3. The order of comPaths_ is the port order that Show and
    // Edited index by.
    for (int port = 0; port < static_cast<int>(kComPortCount); ++port) {
        auto* path = new QLineEdit(keying);
        path->setObjectName(QStringLiteral("Com%1Path").arg(port + 1));
        comPaths_.push_back(path);
        ports->addWidget(new QLabel(QStringLiteral("COM%1").arg(port + 1), keying), port / 2, (port % 2) * 2);
        ports->addWidget(path, port / 2, (port % 2) * 2 + 1);
    }
    keyingForm->addRow(QStringLiteral("Serial files:"), ports);
    rigModel_ = new QComboBox(keying);
    rigModel_->setEditable(true);
    // Typed text is looked up in the list and never added to it as a new entry.
    rigModel_->setInsertPolicy(QComboBox::NoInsert);
    for (const RigChoice& rig : rigs) rigModel_->addItem(RigLabel(rig), rig.model);
    // The completer exists only once the box is editable, so setEditable must come first. Matching
    // anywhere lets a part from the middle of a label find its rig.
    rigModel_->completer()->setFilterMode(Qt::MatchContains);
    rigModel_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    rigModel_->setMinimumContentsLength(28);
    rigPort_ = new QLineEdit(keying);
    rigPort_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0, or HOST:PORT of rigctld"));
    rigBaud_ = new QSpinBox(keying);
    rigBaud_->setRange(0, 4000000);
    // Replaces the number at the range's minimum, so a baud rate of 0 reads as this text.
    rigBaud_->setSpecialValueText(QStringLiteral("the rig's own"));
    cm108Device_ = new QLineEdit(keying);
    cm108Gpio_ = new QSpinBox(keying);
    cm108Gpio_->setRange(1, 8);
    keyingForm->addRow(QStringLiteral("Rig model:"), rigModel_);
    keyingForm->addRow(QStringLiteral("Rig port:"), rigPort_);
    keyingForm->addRow(QStringLiteral("Rig baud rate:"), rigBaud_);
    keyingForm->addRow(QStringLiteral("CM108 device:"), cm108Device_);
    keyingForm->addRow(QStringLiteral("CM108 GPIO pin:"), cm108Gpio_);
    testPtt_ = new QPushButton(QStringLiteral("Test PTT"), keying);
    testResult_ = new QLabel(keying);
    testResult_->setObjectName(QStringLiteral("TestResult"));
    testResult_->setWordWrap(true);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(testPtt_);
    testRow->addWidget(testResult_, 1);
    keyingForm->addRow(testRow);
    auto* atOnce = new QLabel(QStringLiteral("Keying changes apply when saved (PTT is released first)."), keying);
    keyingForm->addRow(atOnce);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    save_ = buttons->button(QDialogButtonBox::Save);
    // Leads to the overridden accept, so its checks decide whether Save closes the window.
    connect(buttons, &QDialogButtonBox::accepted, this, &RadioSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RadioSettingsDialog::reject);
    connect(method_, &QComboBox::currentIndexChanged, this, [this] { EnableForMethod(); });
    connect(testPtt_, &QPushButton::clicked, this, [this] { RunTestPtt(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sound);
    layout->addWidget(keying);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    Show(saved);
    ShowClocks();
    if (!(setup_.InEffect() == saved)) {
        status_->setText(QStringLiteral("This run differs from these settings (command-line options, or a saved "
                                        "device that is not there); saving applies the keying shown here."));
    }
}

// Fills the setting fields except the two device boxes, which FillDevices has already filled and
// set.
void RadioSettingsDialog::Show(const StationRadio& radio) {
    const SoundCardSettings& sound = radio.sound;
    // An unlisted saved rate gets an entry of its own; otherwise the index would be -1 and Edited
    // would read the rate back as 0, automatic.
    if (rate_->findData(sound.deviceRate) < 0) rate_->addItem(QString::number(sound.deviceRate), sound.deviceRate);
    rate_->setCurrentIndex(rate_->findData(sound.deviceRate));
    txLevel_->setValue(sound.txLevelDb);
    capturePpm_->setValue(sound.capturePpm);
    playbackPpm_->setValue(sound.playbackPpm);
    const PttSettings& ptt = radio.ptt;
    for (std::size_t i = 0; i < kMethods.size(); ++i) {
        if (kMethods[i] == ptt.method) method_->setCurrentIndex(static_cast<int>(i));
    }
    for (std::size_t port = 0; port < comPaths_.size(); ++port) comPaths_[port]->setText(Q(radio.comPaths[port]));
    const int rig = rigModel_->findData(ptt.rigModel);
    if (rig >= 0) {
        rigModel_->setCurrentIndex(rig);
    } else {
        // A model missing from the list is shown as its number. This changes the text but not the
        // current index, which can still point at another rig, so the rig must be read back from
        // the text and not from the item data.
        rigModel_->setEditText(QString::number(ptt.rigModel));
    }
    rigPort_->setText(Q(ptt.rigPort));
    rigBaud_->setValue(ptt.rigBaud);
    cm108Device_->setText(Q(ptt.cm108Device));
    cm108Gpio_->setValue(ptt.cm108Gpio);
    // Called directly because the box signals only a changed index: a saved method at index 0,
    // already selected, would otherwise leave the fields' enabling unset.
    EnableForMethod();
}

StationRadio RadioSettingsDialog::Edited() const {
    // Starting from the saved radio keeps whatever has no field here, and the saved rig model when
    // the rig text yields none.
    StationRadio radio = setup_.Saved();
    radio.inputDevice = input_->currentData().toString().toStdString();
    radio.outputDevice = output_->currentData().toString().toStdString();
    SoundCardSettings& sound = radio.sound;
    sound.deviceRate = rate_->currentData().toInt();
    sound.txLevelDb = txLevel_->value();
    sound.capturePpm = capturePpm_->value();
    sound.playbackPpm = playbackPpm_->value();
    PttSettings& ptt = radio.ptt;
    // With no selection the index is -1, which max turns into 0, the serial method.
    ptt.method = kMethods.at(static_cast<std::size_t>(std::max(0, method_->currentIndex())));
    for (std::size_t port = 0; port < comPaths_.size(); ++port) {
        radio.comPaths[port] = comPaths_[port]->text().trimmed().toStdString();
    }
    // A rig chosen from the list, typed by name or as a model number (Save
    // and Test PTT refuse one that names no single listed rig).
    const RigResolution rig = ResolveRig(rigModel_->currentText().toStdString(), rigs_);
    bool typed = false;
    const int number = rigModel_->currentText().trimmed().toInt(&typed);
    // A rig resolved from the list wins over a plain number. Text such as "abc" that resolves to
    // no rig leaves typed false and number 0, so the saved model stays; this matters when another
    // method is chosen, as RigRefusal then lets the text pass.
    if (rig.model > 0) {
        ptt.rigModel = rig.model;
    } else if (typed && number > 0) {
        ptt.rigModel = number;
    }
    ptt.rigPort = rigPort_->text().trimmed().toStdString();
    ptt.rigBaud = rigBaud_->value();
    ptt.cm108Device = cm108Device_->text().trimmed().toStdString();
    ptt.cm108Gpio = cm108Gpio_->value();
    return radio;
}

// Disabled fields keep their contents and Edited still reads them, so switching the method back
// and forth loses nothing.
void RadioSettingsDialog::EnableForMethod() {
    const PttMethod method = kMethods.at(static_cast<std::size_t>(std::max(0, method_->currentIndex())));
    for (QLineEdit* path : comPaths_) path->setEnabled(method == PttMethod::Serial);
    for (QWidget* field : std::initializer_list<QWidget*>{rigModel_, rigPort_, rigBaud_}) {
        field->setEnabled(method == PttMethod::Cat);
    }
    cm108Device_->setEnabled(method == PttMethod::Cm108);
    cm108Gpio_->setEnabled(method == PttMethod::Cm108);
    testPtt_->setEnabled(method != PttMethod::None);
}

// Makes the same checks as accept, in the same order, but reports beside the button. The paths of
// all COM ports are required whichever method is chosen.
void RadioSettingsDialog::RunTestPtt() {
    for (std::size_t port = 0; port < comPaths_.size(); ++port) {
        if (comPaths_[port]->text().trimmed().isEmpty()) {
            testResult_->setText(QStringLiteral("COM%1 needs a device file.").arg(port + 1));
            return;
        }
    }
    if (const std::string refusal = RigRefusal(); !refusal.empty()) {
        testResult_->setText(Q(refusal));
        return;
    }
    // The test holds the window for its second; say so before it starts.
    testResult_->setText(QStringLiteral("Keying for 1 second..."));
    // setText only schedules a paint, which would wait until the blocking test is over; repaint
    // draws the text at once.
    testResult_->repaint();
    // Tests the values in the fields, which need not have been saved.
    const PttTestResult result = setup_.TestPtt(Edited());
    testResult_->setText(Q(result.text));
    ShowClocks();
}

// An empty result means go on. The rig text is judged only for CAT, so an unresolved rig does not
// stop the other methods from being saved or tested.
std::string RadioSettingsDialog::RigRefusal() const {
    const PttMethod method = kMethods.at(static_cast<std::size_t>(std::max(0, method_->currentIndex())));
    if (method != PttMethod::Cat) return {};
    return ResolveRig(rigModel_->currentText().toStdString(), rigs_).problem;
}

// The source may be an empty function, and calling that would throw. The rates are read when the
// window is built and after a PTT test, not continuously.
void RadioSettingsDialog::ShowClocks() {
    clocks_->setText(clockSource_ ? Q(ClockErrorText(clockSource_())) : QStringLiteral("not measured"));
}

// Stops at the first problem, so one message is shown at a time. Edited has trimmed the paths, so
// one made of spaces counts as empty.
void RadioSettingsDialog::accept() {
    const StationRadio radio = Edited();
    for (std::size_t port = 0; port < radio.comPaths.size(); ++port) {
        if (radio.comPaths[port].empty()) {
            status_->setText(QStringLiteral("COM%1 needs a device file.").arg(port + 1));
            return;
        }
    }
    // Has to come before Save: for a name that resolves to no rig, Edited falls back to the saved
    // model, which would then be written without a word to the operator.
    if (const std::string refusal = RigRefusal(); !refusal.empty()) {
        status_->setText(Q(refusal));
        return;
    }
    const std::string problem = setup_.Save(radio);
    if (!problem.empty()) {
        status_->setText(Q(problem));
        return;
    }
    // The base version closes the window with the Accepted result; an unqualified call would
    // recurse.
    QDialog::accept();
}

}  // namespace quellmark
