#pragma once
#include <QMainWindow>

#include "rx/ReceiverViews.h"
#include "station/OperatorViews.h"

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QComboBox;
class QTimer;

namespace quellmark {

class IndicatorPanel;
class StripView;
class TextField;

// The operator window, built in code with the window's fixed layout: every
// control keeps its component name as its object name and sits
// at its designed position in the client area under the menu bar. The window
// knows nothing about the station; the handlers are connected from outside.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kLeft = 62;
    static constexpr int kTop = 93;
    static constexpr int kOuterWidth = 547;
    static constexpr int kOuterHeight = 354;

    explicit TForm1(QWidget* parent = nullptr);

    // The title, and a lasting device trouble after it (empty: none).
    static inline const QString kTitle = QStringLiteral("Korvane Quellmark Expt BETA 6");
    void ShowDeviceState(const QString& state);
    // The station after the title, so that two stations' windows and their
    // task bar entries can be told apart: "G4XYZ - portable".
    void ShowStation(const QString& callsign, const QString& folderName);
    // What holds for the whole run, after the rest ("saved sound device
    // missing, default in use"); empty: nothing.
    void ShowRunNotice(const QString& notice);

    QPlainTextEdit& Memo(TextView view) const;
    StripView& StripFor(Strip strip) const;
    IndicatorPanel& IndicatorFor(Indicator indicator) const;
    QPushButton& Button1() const { return *button1_; }
    QPushButton& Button2() const { return *button2_; }
    QPushButton& Button3() const { return *button3_; }
    QPushButton& Button4() const { return *button4_; }
    QPushButton& Button5() const { return *button5_; }
    QPushButton& Button7() const { return *button7_; }
    QPushButton& Button8() const { return *button8_; }
    QPushButton& Button10() const { return *button10_; }
    QPushButton& Button11() const { return *button11_; }
    QPushButton& BitBtn1() const { return *bitBtn1_; }
    QPushButton& BitBtn2() const { return *bitBtn2_; }
    QSlider& TrackBar1() const { return *trackBar1_; }
    QSlider& TrackBar2() const { return *trackBar2_; }
    // "Receiver:" Standard / Enhanced, beside the indicators.
    QComboBox& ReceiverChoice() const { return *receiverChoice_; }
    QFrame& Panel1() const { return *panel1_; }
    QButtonGroup& RadioGroup1Items() const { return *radioItems_; }
    QAction& Exit1() const { return *exit1_; }
    QAction& SetUp1() const { return *setUp1_; }
    QAction& Help1() const { return *help1_; }
    QAction& About1() const { return *about1_; }
    QTimer& Timer(TimerId timer) const;

    // Grows the window beyond its designed outer size for controls added to
    // the right of or below the designed ones (which keep their places).
    void SetOuterSize(int width, int height);

    // The client area under the menu bar, in which the layout positions apply.
    QWidget& ClientArea() const { return *client_; }
    // A shown window that runs off the screen it is on (its minimum grew
    // with the panels) is made to fit it, as at its first showing.
    void FitToScreen();

Q_SIGNALS:
    // The first activation of the window, once only.
    void FirstActivated();
    // The window is being closed, by the menu, the window frame or a signal.
    void Closing();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreatePanel1();
    void CreateMenu();
    void CreateTimers();
    void SetTabOrder();
    void FitOuterFrame();
    void ShowTitle();

    QWidget* client_ = nullptr;
    StripView* image1_ = nullptr;
    StripView* image3_ = nullptr;
    TextField* memo1_ = nullptr;
    TextField* memo2_ = nullptr;
    TextField* memo3_ = nullptr;
    TextField* memo4_ = nullptr;
    TextField* memo5_ = nullptr;
    TextField* memo6_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button4_ = nullptr;
    QPushButton* button5_ = nullptr;
    QPushButton* button7_ = nullptr;
    QPushButton* button8_ = nullptr;
    QPushButton* button10_ = nullptr;
    QPushButton* button11_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QFrame* panel1_ = nullptr;
    IndicatorPanel* panel2_ = nullptr;
    IndicatorPanel* panel3_ = nullptr;
    QSlider* trackBar1_ = nullptr;
    QSlider* trackBar2_ = nullptr;
    QComboBox* receiverChoice_ = nullptr;
    QGroupBox* radioGroup1_ = nullptr;
    QButtonGroup* radioItems_ = nullptr;
    QMenu* file1_ = nullptr;
    QAction* exit1_ = nullptr;
    QAction* setUp1_ = nullptr;
    QAction* help1_ = nullptr;
    QAction* about1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
    QString station_;
    QString deviceState_;
    QString runNotice_;
    bool activatedOnce_ = false;
    bool frameFitted_ = false;
    int outerWidth_ = kOuterWidth;
    int outerHeight_ = kOuterHeight;
};

}  // namespace quellmark
