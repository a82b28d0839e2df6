#include "station/window/TForm1.h"

#include <QAction>
#include <algorithm>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>

#include "io/serial/ComPortName.h"
#include "rx/ToneChannels.h"
#include "station/window/IndicatorPanel.h"
#include "station/window/StationApplication.h"
#include "station/window/StripView.h"
#include "station/window/TextField.h"
#include "station/window/TrackBar.h"

namespace quellmark {
namespace {

// The form was designed in an 8 point sans serif at 96 dpi: 11 pixel letters.
// Its captions were measured in that narrow face; where it is missing a
// condensed face keeps them inside their fixed sizes.
QFont FormFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    if (!QFontInfo(font).exactMatch()) font.setStretch(QFont::Condensed);
    return font;
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int left, int top,
                  int width, int height) {
    auto* label = Place(new QLabel(QString::fromLatin1(caption), parent), name, left, top, width,
                        height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

enum class ScrollBar { None, Vertical };

// Where a radio item's indicator starts, from the group's left edge.
constexpr int kRadioItemLeft = 8;

TextField* MakeMemo(QWidget* parent, const char* name, int left, int top, int width, int height,
                    ScrollBar scrollBar) {
    auto* memo = Place(new TextField(parent), name, left, top, width, height);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(scrollBar == ScrollBar::Vertical ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
    // Tab walks the tab order instead of typing a tab character.
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(1);
    return memo;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                        int width, int height) {
    auto* button = Place(new QPushButton(QString::fromLatin1(caption), parent), name, left, top,
                         width, height);
    button->setAutoDefault(false);
    return button;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, int left, int top, int minimum,
                      int maximum, int position) {
    auto* slider = Place(new TrackBar(parent), name, left, top, 57, 25);
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    return slider;
}

// A radio group's caption stands on the top line of its frame, and its items
// sit inside the frame below the caption. The platform style would draw the
// frame under the caption instead, a line's height lower, across the first
// item; the frame is drawn here from the caption's height in the window's font.
void FrameThroughCaption(QGroupBox& group) {
    const int captionHeight = group.fontMetrics().height();
    const int lineThroughCaption = captionHeight / 2;
    constexpr int kFrameLine = 1;
    group.setStyleSheet(
        QStringLiteral("QGroupBox { margin-top: %1px; border: %2px solid palette(mid); padding-top: %3px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 1px;"
                       " background-color: palette(window); }")
            .arg(lineThroughCaption)
            .arg(kFrameLine)
            .arg(captionHeight - lineThroughCaption));
    group.ensurePolished();
}

}  // namespace

void TForm1::ShowDeviceState(const QString& state) {
    deviceState_ = state;
    ShowTitle();
}

void TForm1::ShowStation(const QString& callsign, const QString& folderName) {
    station_ = callsign.isEmpty() ? folderName : callsign + QStringLiteral(" - ") + folderName;
    ShowTitle();
}

void TForm1::ShowRunNotice(const QString& notice) {
    runNotice_ = notice;
    ShowTitle();
}

void TForm1::ShowTitle() {
    QString title = kTitle;
    for (const QString* part : {&station_, &deviceState_, &runNotice_}) {
        if (!part->isEmpty()) title += QStringLiteral(" - ") + *part;
    }
    setWindowTitle(title);
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitle);
    // The installed icon; a build run from its tree has none in the theme.
    const QIcon own = QIcon::fromTheme(QString::fromLatin1(kDesktopFileName));
    setWindowIcon(own.isNull() ? style()->standardIcon(QStyle::SP_DriveNetIcon) : own);
    setFont(FormFont());
    CreateMenu();
    CreateControls();
    CreateTimers();
    SetTabOrder();
    // Outer size and position; the frame is taken into account once shown.
    move(kLeft, kTop);
    resize(kOuterWidth, kOuterHeight);
}

void TForm1::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false);
    file1_ = bar->addMenu(QStringLiteral("&File"));
    file1_->setObjectName(QStringLiteral("File1"));
    exit1_ = file1_->addAction(QStringLiteral("E&xit"));
    exit1_->setObjectName(QStringLiteral("Exit1"));
    // Set Up, Help and About are commands on the bar itself, with no drop-down.
    setUp1_ = bar->addAction(QStringLiteral("&Set Up"));
    setUp1_->setObjectName(QStringLiteral("SetUp1"));
    help1_ = bar->addAction(QStringLiteral("&Help"));
    help1_->setObjectName(QStringLiteral("Help1"));
    about1_ = bar->addAction(QStringLiteral("&About"));
    about1_->setObjectName(QStringLiteral("About1"));
}

void TForm1::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client_);
    QWidget* c = client_;

    // Created in the designed order, so later controls lie on top of earlier ones.
    image1_ = Place(new StripView(kWaterfallWidth, kWaterfallHeight, c), "Image1", 0, 16, 512, 20);
    image1_->setCursor(Qt::CrossCursor);
    QLabel* label9 = MakeLabel(c, "Label9", "Waterfall Sens.", 424, 40, 72, 13);
    QLabel* label10 = MakeLabel(c, "Label10", "Other Station", 416, 132, 62, 13);
    QLabel* label3 = MakeLabel(c, "Label3", "Crude Received Data", 0, 138, 103, 13);
    QLabel* label4 = MakeLabel(c, "Label4", "Transmit Buffer", 0, 240, 71, 13);
    QLabel* label5 = MakeLabel(c, "Label5", "689Hz", 112, 0, 31, 13);
    QLabel* label6 = MakeLabel(c, "Label6", "1378Hz", 240, 0, 37, 13);
    QLabel* label7 = MakeLabel(c, "Label7", "2067Hz", 368, 0, 37, 13);
    QLabel* label8 = MakeLabel(c, "Label8", "Validated Data", 0, 80, 70, 13);
    image3_ = Place(new StripView(kSymbolStripWidth, kSymbolStripHeight, c), "Image3", 520, 0, 16,
                    281);
    QLabel* label11 = MakeLabel(c, "Label11", "Background Subt.", 312, 40, 86, 13);
    QLabel* label12 = MakeLabel(c, "Label12", "Valid Duplicates", 256, 138, 76, 13);
    memo1_ = MakeMemo(c, "Memo1", 0, 152, 257, 89, ScrollBar::Vertical);
    memo4_ = MakeMemo(c, "Memo4", 0, 256, 409, 49, ScrollBar::Vertical);
    button1_ = MakeButton(c, "Button1", "Tx ON", 416, 168, 97, 25);
    CreatePanel1();
    trackBar1_ = MakeTrackBar(c, "TrackBar1", 424, 64, 1, 5, kStartupSensitivity);
    button7_ = MakeButton(c, "Button7", "CQ", 416, 216, 97, 25);
    button8_ = MakeButton(c, "Button8", "QRZ", 416, 240, 97, 25);
    memo6_ = MakeMemo(c, "Memo6", 416, 148, 97, 17, ScrollBar::None);
    button10_ = MakeButton(c, "Button10", "Macro1", 416, 264, 97, 25);
    button11_ = MakeButton(c, "Button11", "CW ID", 416, 192, 97, 25);
    panel2_ = Place(new IndicatorPanel(QStringLiteral("In Synch."), c), "Panel2", 96, 48, 73, 17);
    panel2_->hide();
    memo2_ = MakeMemo(c, "Memo2", 0, 96, 409, 41, ScrollBar::None);
    panel3_ = Place(new IndicatorPanel(QStringLiteral("Carrier Det."), c), "Panel3", 8, 48, 73, 17);
    panel3_->hide();
    button2_ = MakeButton(c, "Button2", "Clear", 371, 120, 35, 17);
    button4_ = MakeButton(c, "Button4", "Clear", 203, 224, 35, 17);
    button3_ = MakeButton(c, "Button3", "Clear", 356, 288, 35, 17);
    trackBar2_ = MakeTrackBar(c, "TrackBar2", 320, 64, 0, 15, kStartupBackground);
    memo5_ = MakeMemo(c, "Memo5", 256, 152, 153, 89, ScrollBar::Vertical);
    button5_ = MakeButton(c, "Button5", "Clear", 357, 224, 33, 17);
    // Each Clear button lies over the lower right corner of its field, where
    // the newest text arrives: the field's lines end left of it.
    memo2_->KeepTextLeftOf(button2_->geometry());
    memo1_->KeepTextLeftOf(button4_->geometry());
    memo4_->KeepTextLeftOf(button3_->geometry());
    memo5_->KeepTextLeftOf(button5_->geometry());
    // The receiver choice sits in the free space between the indicators and
    // the sliders; it keeps the form's geometry.
    QLabel* receiverLabel = MakeLabel(c, "ReceiverLabel", "Receiver:", 184, 52, 46, 13);
    receiverChoice_ = Place(new QComboBox(c), "ReceiverChoice", 232, 48, 76, 21);
    // Out of the keyboard's tab chain, which stays the form's own.
    receiverChoice_->setFocusPolicy(Qt::ClickFocus);
    receiverChoice_->addItem(QStringLiteral("Standard"));
    receiverChoice_->addItem(QStringLiteral("Enhanced"));
    receiverChoice_->setToolTip(QStringLiteral(
        "Standard: the usual receive chain. Enhanced: matched filters, coherent detection and combining "
        "of the message's repetitions, for weak, fading and short signals."));

    // Labels and image strips are painted on the form itself, beneath every
    // windowed control; lowering them in reverse keeps their own order.
    for (QWidget* graphic : {static_cast<QWidget*>(receiverLabel), static_cast<QWidget*>(label12), static_cast<QWidget*>(label11),
                             static_cast<QWidget*>(image3_), static_cast<QWidget*>(label8),
                             static_cast<QWidget*>(label7), static_cast<QWidget*>(label6),
                             static_cast<QWidget*>(label5), static_cast<QWidget*>(label4),
                             static_cast<QWidget*>(label3), static_cast<QWidget*>(label10),
                             static_cast<QWidget*>(label9), static_cast<QWidget*>(image1_)}) {
        graphic->lower();
    }
}

void TForm1::CreatePanel1() {
    panel1_ = Place(new QFrame(client_), "Panel1", 0, 136, 137, 177);
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1_->setLineWidth(1);
    panel1_->setAutoFillBackground(true);
    QWidget* p = panel1_;

    // Mostly outside the panel: only its lower right corner shows.
    QLabel* label1 = MakeLabel(p, "Label1", "SETUP OPTIONS", -80, -8, 87, 13);
    label1->setAutoFillBackground(true);
    QPalette titleColours = label1->palette();
    titleColours.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    titleColours.setColor(QPalette::WindowText, Qt::white);
    label1->setPalette(titleColours);
    QLabel* label2 = MakeLabel(p, "Label2", "Enter Callsign", 8, 8, 64, 13);

    bitBtn1_ = MakeButton(p, "BitBtn1", "OK", 8, 144, 49, 25);
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    bitBtn2_ = MakeButton(p, "BitBtn2", "Cancel", 64, 144, 65, 25);
    bitBtn2_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* glyphButton : {bitBtn1_, bitBtn2_}) glyphButton->setIconSize(QSize(12, 12));
    memo3_ = MakeMemo(p, "Memo3", 24, 24, 81, 17, ScrollBar::None);

    radioGroup1_ = Place(new QGroupBox(QStringLiteral("PTT Function"), p), "RadioGroup1", 24, 48,
                         73, 89);
    radioItems_ = new QButtonGroup(radioGroup1_);
    radioItems_->setObjectName(QStringLiteral("RadioGroup1Items"));
    const int itemCount = static_cast<int>(kPttPortChoices.size());
    for (int index = 0; index < itemCount; ++index) {
        const std::string_view name = kPttPortChoices[static_cast<std::size_t>(index)];
        auto* item = new QRadioButton(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                                      radioGroup1_);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(index));
        radioItems_->addButton(item, index);
    }
    // After the items: children made under a style sheet would take the
    // application's font instead of the window's.
    FrameThroughCaption(*radioGroup1_);
    // Items share the space inside the frame, under the caption, evenly, as a
    // radio group lays them out.
    const QRect inside = radioGroup1_->contentsRect();
    const int itemHeight = inside.height() / itemCount;
    for (int index = 0; index < itemCount; ++index) {
        radioItems_->button(index)->setGeometry(kRadioItemLeft, inside.top() + index * itemHeight,
                                                inside.right() - kRadioItemLeft, itemHeight);
    }
    radioItems_->button(static_cast<int>(kNoKeyingChoice))->setChecked(true);

    label2->lower();
    label1->raise();
    panel1_->hide();
    panel1_->setEnabled(false);
}

void TForm1::CreateTimers() {
    struct Spec {
        QTimer** timer;
        const char* name;
        int intervalMs;
        bool running;
    };
    for (const Spec& spec : {Spec{&timer1_, "Timer1", 2, true}, Spec{&timer2_, "Timer2", 10, false},
                             Spec{&timer3_, "Timer3", 2, true}}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(spec.name));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(spec.intervalMs);
        if (spec.running) timer->start();
        *spec.timer = timer;
    }
}

void TForm1::SetTabOrder() {
    QList<QWidget*> order{memo1_};
    // Panel1 takes tab position 1: its own controls follow in their order.
    order << bitBtn1_ << bitBtn2_ << memo3_;
    for (QAbstractButton* item : radioItems_->buttons()) order << item;
    order << memo4_ << button1_ << trackBar1_ << button7_ << button8_ << memo6_ << button10_
          << button11_ << memo2_ << button2_ << button4_ << button3_ << trackBar2_ << memo5_
          << button5_;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QPlainTextEdit& TForm1::Memo(TextView view) const {
    switch (view) {
        case TextView::Memo1: return *memo1_;
        case TextView::Memo2: return *memo2_;
        case TextView::Memo3: return *memo3_;
        case TextView::Memo4: return *memo4_;
        case TextView::Memo5: return *memo5_;
        case TextView::Memo6: break;
    }
    return *memo6_;
}

StripView& TForm1::StripFor(Strip strip) const {
    return strip == Strip::Image1 ? *image1_ : *image3_;
}

IndicatorPanel& TForm1::IndicatorFor(Indicator indicator) const {
    return indicator == Indicator::Panel2 ? *panel2_ : *panel3_;
}

QTimer& TForm1::Timer(TimerId timer) const {
    switch (timer) {
        case TimerId::Timer1: return *timer1_;
        case TimerId::Timer2: return *timer2_;
        case TimerId::Timer3: break;
    }
    return *timer3_;
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        FitOuterFrame();
        const bool handled = QMainWindow::event(event);
        Q_EMIT FirstActivated();
        return handled;
    }
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FitOuterFrame();
    FitToScreen();
}

// The designed place and size unless they run off the screen the window
// opens on (a small screen, a large scale factor) or is on when its minimum
// grows (the panels' texts): then it is made as large
// as the screen's free area allows, not below its minimum nor below the
// designed window (so that the designed controls stay whole), and moved
// into it as far as it goes.
void TForm1::FitToScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    const QRect room = shown->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    // The size it is about to have: a minimum just grown is not applied yet.
    const QSize coming = size().expandedTo(minimumSizeHint());
    if (room.contains(QRect(frameGeometry().topLeft(), coming + frame))) return;
    const QSize designed(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    resize(size().boundedTo(room.size() - frame).expandedTo(minimumSizeHint()).expandedTo(designed));
    const QSize outer = size() + frame;
    move(std::clamp(x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())),
         std::clamp(y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
}

// The designed 547 x 354 includes the frame, the title bar and the menu bar;
// the frame is known only once the window system has framed the window.
// Until then the client area alone has the designed outer size.
void TForm1::SetOuterSize(int width, int height) {
    outerWidth_ = width;
    outerHeight_ = height;
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(width - (frameFitted_ ? frame.width() : 0), height - (frameFitted_ ? frame.height() : 0));
}

void TForm1::FitOuterFrame() {
    if (frameFitted_) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) return;
    frameFitted_ = true;
    resize(outerWidth_ - frame.width(), outerHeight_ - frame.height());
    move(kLeft, kTop);
    // The designed place again, now with its frame: fitted to the screen
    // once more if that runs off it.
    FitToScreen();
}

void TForm1::closeEvent(QCloseEvent* event) {
    Q_EMIT Closing();
    event->accept();
}

}  // namespace quellmark
