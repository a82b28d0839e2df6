/*
 * Puts the operating panel beside the form and connects it to the operating loop.
 * AddOperatingPanel comes first, as WireOperating needs the panel it returns. From then on a
 * changed choice calls a setter of the loop, and the loop's resulting choices go into the settings
 * file; a failure to save goes to the unsaved callback. A 10 ms timer on the panel drives the
 * loop. The connections hold loop and settings by reference, so both have to outlive the panel and
 * the form.
 */
#include "station/window/OperatingWiring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>

#include "station/OperatingLoop.h"
#include "station/SettingsFile.h"
#include "station/StationSettingKeys.h"
#include "station/window/OperatingPanel.h"
#include "station/window/PanelColumns.h"
#include "station/window/StripView.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

constexpr int kOuterWidth = 1120;
constexpr int kOuterHeight = 640;

// Keys and mouse presses in the transmit buffer count as the operator's
// activity for the watchdog; the scheduled padding does not.
class ActivityFilter : public QObject {
public:
    // The watched widget is the filter's parent and deletes it, which is why WireOperating can
    // create one and keep no pointer.
    ActivityFilter(QWidget& watched, OperatingLoop& loop) : QObject(&watched), loop_(loop) {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) loop_.OperatorActivity();
        // False lets the event go on to the widget, so typing still works.
        return false;
    }

private:
    OperatingLoop& loop_;
};

void ShowChoices(OperatingPanel& panel, const OperatingChoices& choices) {
    const QSignalBlocker a(&panel.Timed()), b(&panel.Period()), c(&panel.TxFirst()), d(&panel.TxSecond()),
        e(&panel.Save());
    panel.Timed().setChecked(choices.timed);
    // A period that is not in the list gives index -1, which leaves the box with no entry
    // selected.
    panel.Period().setCurrentIndex(panel.Period().findData(choices.periodSeconds));
    // Both calls are needed: Qt refuses to uncheck the checked one of two exclusive buttons, so
    // for the second period it is checking TxSecond that turns TxFirst off.
    panel.TxFirst().setChecked(choices.txPeriod == TxPeriod::First);
    panel.TxSecond().setChecked(choices.txPeriod == TxPeriod::Second);
    panel.Save().setCurrentIndex(static_cast<int>(choices.save));
    panel.Armed().setEnabled(choices.timed);
}

// A splitter as the operator left it at the last start, and saved (half a
// second after the last move) whenever it is moved.
void KeepSizes(QSplitter* splitter, const TextSetting& setting, SettingsFile& settings,
               std::function<void(const std::string&)> unsaved) {
    if (splitter == nullptr) return;
    const QStringList saved = QString::fromStdString(settings.Get(setting)).split(QLatin1Char(','));
    QList<int> sizes;
    for (const QString& size : saved) {
        bool number = false;
        const int pixels = size.toInt(&number);
        if (number && pixels >= 0) sizes << pixels;
    }
    // Entries that are negative or not numbers were dropped above, so "300,x,200" leaves two sizes
    // for three panes and the default layout stays, as it does with an empty setting.
    if (sizes.size() == splitter->count()) splitter->setSizes(sizes);
    auto* later = new QTimer(splitter);
    later->setSingleShot(true);
    later->setInterval(500);
    // Starting a running timer restarts it, so a drag with many quick moves writes the file once.
    QObject::connect(splitter, &QSplitter::splitterMoved, later, [later] { later->start(); });
    QObject::connect(later, &QTimer::timeout, splitter, [splitter, key = setting.key, &settings, unsaved] {
        QStringList sizes;
        for (int size : splitter->sizes()) sizes << QString::number(size);
        settings.Set(key, sizes.join(QLatin1Char(',')).toStdString());
        const std::string problem = settings.Save();
        if (!problem.empty()) unsaved("Settings not saved: " + problem);
    });
}

}  // namespace

OperatingPanel& AddOperatingPanel(TForm1& form) {
    PanelColumns& columns = PanelColumns::Of(form);
    auto* panel = new OperatingPanel(form.StripFor(Strip::Image1), &columns);
    columns.PutRight(*panel);
    form.SetOuterSize(kOuterWidth, kOuterHeight);
    return *panel;
}

void WireOperating(TForm1& form, OperatingPanel& panel, OperatingLoop& loop, SettingsFile& settings,
                   const std::string& recordingsFolder, std::function<void(const std::string&)> unsaved) {
    // Done before the connections below, so filling in the controls saves nothing.
    ShowChoices(panel, loop.Choices());
    // Stores what the loop holds, not what the control shows, so each handler below calls its
    // setter first.
    const auto save = [&loop, &settings, unsaved] {
        WriteOperatingChoices(loop.Choices(), settings);
        const std::string problem = settings.Save();
        if (!problem.empty()) unsaved("Settings not saved: " + problem);
    };
    QObject::connect(&panel.Timed(), &QCheckBox::toggled, &panel, [&loop, save](bool on) {
        loop.SetTimed(on);
        save();
    });
    QObject::connect(&panel.Period(), &QComboBox::currentIndexChanged, &panel, [&panel, &loop, save](int index) {
        loop.SetPeriodSeconds(panel.Period().itemData(index).toInt());
        save();
    });
    // One button is enough: picking TxSecond unchecks this one, which arrives here as false.
    QObject::connect(&panel.TxFirst(), &QRadioButton::toggled, &panel, [&loop, save](bool first) {
        loop.SetTxPeriod(first ? TxPeriod::First : TxPeriod::Second);
        save();
    });
    QObject::connect(&panel.Save(), &QComboBox::currentIndexChanged, &panel, [&loop, save](int index) {
        loop.SetSaveMode(static_cast<SaveMode>(index));
        save();
    });
    KeepSizes(panel.findChild<QSplitter*>(QStringLiteral("ListSplitter")), settings::kListSizes, settings, unsaved);
    KeepSizes(&PanelColumns::Of(form), settings::kColumnSizes, settings, unsaved);
    // Arming goes to the loop only and is not written to the settings.
    QObject::connect(&panel.Armed(), &QCheckBox::toggled, &panel, [&loop](bool armed) { loop.SetArmed(armed); });
    QObject::connect(&panel.Halt(), &QPushButton::clicked, &panel, [&loop] { loop.Halt(); });
    // Esc and Ctrl+H halt from anywhere in the window, the text fields included.
    auto* halt = new QAction(QStringLiteral("Halt"), &form);
    halt->setObjectName(QStringLiteral("HaltAction"));
    halt->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_H)});
    halt->setShortcutContext(Qt::WindowShortcut);
    // Being the action's parent is not enough: its shortcuts work only once it has been added to a
    // widget.
    form.addAction(halt);
    QObject::connect(halt, &QAction::triggered, &panel, [&loop] { loop.Halt(); });

    // Covers the buttons that exist now; one created later would not count as activity.
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        QObject::connect(button, &QPushButton::clicked, &panel, [&loop] { loop.OperatorActivity(); });
    }
    new ActivityFilter(form.Memo(TextView::Memo4), loop);

    // Stays null if the form has no File1 menu, which the tick below checks for.
    QAction* cancel = nullptr;
    if (auto* file1 = form.findChild<QMenu*>(QStringLiteral("File1"))) {
        auto* open = new QAction(QStringLiteral("Open &recording..."), file1);
        open->setObjectName(QStringLiteral("OpenRecording"));
        // Both entries are inserted before Exit1, so they keep the order of these calls and Exit1
        // follows them.
        file1->insertAction(&form.Exit1(), open);
        cancel = new QAction(QStringLiteral("&Cancel recording"), file1);
        cancel->setObjectName(QStringLiteral("CancelRecording"));
        cancel->setEnabled(false);
        file1->insertAction(&form.Exit1(), cancel);
        QObject::connect(cancel, &QAction::triggered, &form, [&loop] { loop.CancelRecording(); });
        // The folder is captured by value, as the parameter is a reference that may be gone when
        // the menu is used.
        QObject::connect(open, &QAction::triggered, &form, [&form, &loop, recordingsFolder] {
            const QString path = QFileDialog::getOpenFileName(&form, QStringLiteral("Open recording"),
                                                              QString::fromStdString(recordingsFolder),
                                                              QStringLiteral("WAV recordings (*.wav);;All files (*)"));
            if (path.isEmpty()) return;
            const std::string problem = loop.OpenRecording(path.toStdString());
            if (!problem.empty()) {
                QMessageBox::warning(&form, QStringLiteral("Open recording"), QString::fromStdString(problem));
            }
        });
    }

    // The tick also decodes a recording being opened, a slice at a time.
    auto* tick = new QTimer(&panel);
    tick->setTimerType(Qt::PreciseTimer);
    // Runs on the window's thread, so a long Tick would hold up drawing and input. The cancel
    // entry is set afterwards, from the state that this tick left.
    QObject::connect(tick, &QTimer::timeout, &panel, [&loop, cancel] {
        loop.Tick();
        if (cancel) cancel->setEnabled(loop.DecodingRecording());
    });
    tick->start(10);
}

}  // namespace quellmark
