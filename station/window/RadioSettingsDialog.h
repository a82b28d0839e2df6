#pragma once
#include "station/RigResolution.h"
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "station/RadioSetup.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quellmark {

// A sound device the operator can choose, as PortAudio lists it.
struct SoundDeviceChoice {
    std::string name;
    std::string hostApi;  // "ALSA", "JACK Audio Connection Kit" ...
    bool input = false;
    bool output = false;
};


// The sound card's rates: opened at and measured against the system clock
// (0: not opened, or not settled yet), per direction.
struct SoundCardClocks {
    double captureOpened = 0;
    double captureMeasured = 0;
    double playbackOpened = 0;
    double playbackMeasured = 0;
};

// Set Up > Radio...: the sound devices by name, the device rate, Tx level
// and clock corrections, how the transmitter is keyed (COM port lines with
// the file behind each COMn, CAT through Hamlib, CM108 GPIO through Hamlib,
// none) and Test PTT. Shows what the settings file holds; "Save" writes it
// (keying changes apply at once, sound changes at the next start), "Cancel"
// changes nothing.
class RadioSettingsDialog : public QDialog {
public:
    RadioSettingsDialog(RadioSetup& setup, const std::vector<SoundDeviceChoice>& devices,
                        const std::vector<RigChoice>& rigs, std::function<SoundCardClocks()> clocks,
                        QWidget* parent);

    // What the fields hold now.
    StationRadio Edited() const;

    QComboBox& InputDevice() const { return *input_; }
    QComboBox& OutputDevice() const { return *output_; }
    QComboBox& DeviceRate() const { return *rate_; }
    QDoubleSpinBox& TxLevel() const { return *txLevel_; }
    QDoubleSpinBox& CapturePpm() const { return *capturePpm_; }
    QDoubleSpinBox& PlaybackPpm() const { return *playbackPpm_; }
    QComboBox& PttMethodChoice() const { return *method_; }
    QLineEdit& ComPath(int port) const { return *comPaths_.at(static_cast<std::size_t>(port)); }
    QComboBox& RigModel() const { return *rigModel_; }
    QLineEdit& RigPort() const { return *rigPort_; }
    QSpinBox& RigBaud() const { return *rigBaud_; }
    QLineEdit& Cm108Device() const { return *cm108Device_; }
    QSpinBox& Cm108Gpio() const { return *cm108Gpio_; }
    QPushButton& TestPtt() const { return *testPtt_; }
    QLabel& TestResult() const { return *testResult_; }
    QLabel& Status() const { return *status_; }
    QLabel& Clocks() const { return *clocks_; }
    QPushButton& SaveButton() const { return *save_; }

    // Save: writes, applies the keying and closes; a failure is shown and
    // the dialog stays open with nothing changed.
    void accept() override;

private:
    void Show(const StationRadio& radio);
    void EnableForMethod();
    void RunTestPtt();
    void ShowClocks();

    // The rig field's refusal when CAT is chosen and it names no one rig,
    // else empty.
    std::string RigRefusal() const;

    RadioSetup& setup_;
    std::vector<RigChoice> rigs_;
    std::function<SoundCardClocks()> clockSource_;
    QComboBox* input_ = nullptr;
    QComboBox* output_ = nullptr;
    QComboBox* rate_ = nullptr;
    QDoubleSpinBox* txLevel_ = nullptr;
    QDoubleSpinBox* capturePpm_ = nullptr;
    QDoubleSpinBox* playbackPpm_ = nullptr;
    QComboBox* method_ = nullptr;
    std::vector<QLineEdit*> comPaths_;
    QComboBox* rigModel_ = nullptr;
    QLineEdit* rigPort_ = nullptr;
    QSpinBox* rigBaud_ = nullptr;
    QLineEdit* cm108Device_ = nullptr;
    QSpinBox* cm108Gpio_ = nullptr;
    QPushButton* testPtt_ = nullptr;
    QLabel* testResult_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* clocks_ = nullptr;
    QPushButton* save_ = nullptr;
};

// Text of the measured clock errors, e.g. "capture 48000 samples/s,
// measured +212 ppm".
std::string ClockErrorText(const SoundCardClocks& clocks);

}  // namespace quellmark
