/*
 * Builds the operating controls and draws into them what the operating loop reports, leaving
 * decisions to the loop: reports go into labels, lists and the waterfall history, and a double
 * click on a row leaves as a signal. List rows carry raw times and strengths as item data, so a
 * click is answered without parsing rounded figures. The message list's top row may stay open
 * between reports, which messageRowOpen_ remembers, and highlights_ is kept apart from the rows so
 * that later ones are coloured too. The child widgets belong to Qt's parent tree; the strip is
 * only borrowed.
 */
#include "station/window/OperatingPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <chrono>
#include <initializer_list>
#include <cmath>
#include <optional>

#include "rx/ReceiverViews.h"
#include "rx/enhanced/FrequencySearch.h"
#include "station/operating/UtcText.h"
#include "station/window/LevelMeter.h"
#include "station/window/StatusColours.h"
#include "station/window/StripView.h"
#include "station/window/WaterfallHistory.h"

namespace quellmark {

namespace {

// The raw start as a count of Duration ticks, on column 0. On column 1 of the ping list the same
// role holds a bool instead, true for a ping from a file, which ShowPingOf reads.
constexpr int kStartRole = Qt::UserRole;
constexpr int kDurationRole = Qt::UserRole + 1;
// On column 0 of both lists, for answering a row.
constexpr int kSecondsRole = Qt::UserRole + 2;
constexpr int kDbRole = Qt::UserRole + 3;
constexpr int kFromFileRole = Qt::UserRole + 4;
// These column numbers follow the order of the setHeaderLabels calls in the constructor and of the
// cells AddPing fills; moving a column means changing them together.
constexpr int kMessageTextColumn = 5;
constexpr int kPingTextColumn = 6;
constexpr int kMessageOffsetColumn = 4;

// Each column but the last (the text, which stretches) as wide as its
// heading or the widest figure it shows, whichever is wider, so that the
// texts keep their room in a narrow panel; the operator may widen one.
void SizeColumns(QTreeWidget& list, std::initializer_list<const char*> widest) {
    int column = 0;
    for (const char* figure : widest) {
        const QString heading = list.headerItem()->text(column);
        const QFontMetrics metrics = list.fontMetrics();
        const int width = std::max(metrics.horizontalAdvance(heading), metrics.horizontalAdvance(QLatin1String(figure)));
        // Two capital Ms of padding go on top of the wider text. The metrics are the list's own,
        // so a list's font has to be set before this function is called.
        list.header()->resizeSection(column++, width + metrics.horizontalAdvance(QStringLiteral("MM")));
    }
}

// A row in these colours; an invalid colour is the list's own.
void Paint(QTreeWidgetItem& item, int columns, const QColor& background, const QColor& foreground) {
    for (int c = 0; c < columns; ++c) {
        item.setBackground(c, background.isValid() ? QBrush(background) : QBrush());
        item.setForeground(c, foreground.isValid() ? QBrush(foreground) : QBrush());
    }
}

// Rebuilds from a row what a double click hands out. The text comes from the visible cell, the
// rest from the roles on column 0 that AddPing and ShowMessageRow both set, so either list works
// once its text column is named; a role left unset would read as 0 or false.
OperatingPanel::Heard HeardIn(const QTreeWidgetItem& item, int textColumn) {
    OperatingPanel::Heard heard;
    heard.text = item.text(textColumn);
    heard.start = UtcTime(Duration(item.data(0, kStartRole).toLongLong()));
    heard.pingSeconds = item.data(0, kSecondsRole).toDouble();
    heard.pingDb = item.data(0, kDbRole).toDouble();
    heard.fromFile = item.data(0, kFromFileRole).toBool();
    return heard;
}

// The ping's loudest input peak, as the meter shows it, "CLIP" after it if a
// sample reached full scale.
QString InputFigure(const Ping& ping) {
    QString figure = QString::number(ping.inputPeakDbfs, 'f', 1);
    if (ping.inputClipped) figure += QStringLiteral(" CLIP");
    return figure;
}

// How far off frequency the receiver heard it, in whole Hz; empty from a
// receiver that makes no estimate.
QString OffsetFigure(const std::optional<double>& offsetHz) {
    // Halves round away from zero, so -12.5 shows as -13. An estimate of 0.3 shows as 0, which is
    // not the same as the empty cell of no estimate.
    return offsetHz ? QString::number(std::lround(*offsetHz)) : QString();
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The strip is kept by reference and read in WaterfallRowDrawn, so it has to outlive the panel.
// Object names set here can also be handles: WireOperating finds the splitter by its name,
// ListSplitter.
OperatingPanel::OperatingPanel(const StripView& waterfall, QWidget* parent) : QWidget(parent), waterfall_(waterfall) {
    setObjectName(QStringLiteral("OperatingPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);

    // Halt stays at the top, whatever the panels below show.
    auto* haltRow = new QHBoxLayout;
    halt_ = new QPushButton(QStringLiteral("Halt"), this);
    halt_->setObjectName(QStringLiteral("Halt"));
    halt_->setToolTip(QStringLiteral("Ends a transmission and disarms the timed periods (Esc or Ctrl+H)"));
    QFont bold = halt_->font();
    bold.setBold(true);
    halt_->setFont(bold);
    armedState_ = new QLabel(this);
    armedState_->setObjectName(QStringLiteral("ArmedState"));
    armedState_->setFont(bold);
    armedState_->setWordWrap(true);  // its longest text would set the window's least width
    haltRow->addWidget(halt_);
    haltRow->addWidget(armedState_, 1);
    inputMeter_ = new LevelMeter(this);
    haltRow->addWidget(inputMeter_);
    layout->addLayout(haltRow);

    auto* group = new QGroupBox(QStringLiteral("Timed periods"), this);
    group->setObjectName(QStringLiteral("TimedGroup"));
    auto* rows = new QVBoxLayout(group);
    auto* first = new QHBoxLayout;
    timed_ = new QCheckBox(QStringLiteral("Timed"), group);
    period_ = new QComboBox(group);
    // The seconds travel as item data, which WireOperating reads and ShowChoices searches, so
    // neither depends on the label. Index 3, chosen below, is 30 s.
    for (int seconds : {5, 10, 15, 30, 60}) period_->addItem(QStringLiteral("%1 s").arg(seconds), seconds);
    period_->setCurrentIndex(3);
    txFirst_ = new QRadioButton(QStringLiteral("Tx 1st"), group);
    txSecond_ = new QRadioButton(QStringLiteral("Tx 2nd"), group);
    txFirst_->setChecked(true);
    armed_ = new QCheckBox(QStringLiteral("Armed"), group);
    armed_->setToolTip(QStringLiteral("With Timed on, \"Tx ON\" arms the schedule; unticking, \"Tx OFF\" while sending or Halt (Esc) disarms it"));
    first->addWidget(timed_);
    first->addWidget(period_);
    first->addWidget(txFirst_);
    first->addWidget(txSecond_);
    first->addWidget(armed_);
    first->addStretch();
    rows->addLayout(first);

    auto* second = new QHBoxLayout;
    clock_ = new QLabel(QStringLiteral("--:--:-- UTC"), group);
    clock_->setObjectName(QStringLiteral("UtcClock"));
    QFont big = clock_->font();
    big.setPixelSize(18);
    big.setBold(true);
    clock_->setFont(big);
    periodState_ = new QLabel(group);
    periodState_->setObjectName(QStringLiteral("PeriodState"));
    onAir_ = new QLabel(QStringLiteral(" ON AIR "), group);
    onAir_->setObjectName(QStringLiteral("OnAir"));
    onAir_->setFont(big);
    onAir_->setAlignment(Qt::AlignCenter);
    onAir_->setAutoFillBackground(true);
    ShowOnAir(false);
    second->addWidget(clock_);
    second->addWidget(periodState_, 1);
    second->addWidget(onAir_);
    rows->addLayout(second);

    auto* third = new QHBoxLayout;
    save_ = new QComboBox(group);
    // The position of each entry matters: WireOperating casts the index to SaveMode and
    // ShowChoices casts back, so the entries have to stay in the enum's order.
    save_->addItem(QStringLiteral("Save: none"), QStringLiteral("none"));
    save_->addItem(QStringLiteral("Save: pinged"), QStringLiteral("pinged"));
    save_->addItem(QStringLiteral("Save: all"), QStringLiteral("all"));
    notice_ = new QLabel(group);
    notice_->setObjectName(QStringLiteral("Notice"));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("color: %1").arg(StatusColoursFor(palette()).notice.name()));
    third->addWidget(save_);
    auto* toleranceLabel = new QLabel(QStringLiteral("Tolerance \u00b1"), group);
    tolerance_ = new QSpinBox(group);
    tolerance_->setObjectName(QStringLiteral("Tolerance"));
    // The range comes before the value, since a spin box starts with 0 to 99 and would cut a
    // larger default to 99.
    tolerance_->setRange(FrequencySearch::kMinToleranceHz, FrequencySearch::kMaxToleranceHz);
    tolerance_->setSingleStep(50);
    tolerance_->setSuffix(QStringLiteral(" Hz"));
    tolerance_->setValue(FrequencySearch::kDefaultToleranceHz);
    tolerance_->setToolTip(QStringLiteral("How far off frequency, either way, the enhanced receiver looks for the "
                                          "other station; DF in the lists says where it heard each ping and message"));
    toleranceLabel->setBuddy(tolerance_);
    third->addWidget(toleranceLabel);
    third->addWidget(tolerance_);
    dial_ = new QLabel(group);
    dial_->setObjectName(QStringLiteral("Dial"));
    dial_->setToolTip(QStringLiteral("The rig's dial frequency and mode as its CAT link tells them (read only)"));
    third->addWidget(dial_);
    third->addWidget(notice_, 1);
    rows->addLayout(third);
    layout->addWidget(group);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("ListSplitter"));
    messageList_ = new QTreeWidget(splitter);
    messageList_->setObjectName(QStringLiteral("MessageList"));
    messageList_->setHeaderLabels({QStringLiteral("UTC"), QStringLiteral("Pings"), QStringLiteral("Frames"),
                                   QStringLiteral("Peak dB"), QStringLiteral("DF Hz"), QStringLiteral("Message")});
    messageList_->setRootIsDecorated(false);
    messageList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    messageList_->setToolTip(QStringLiteral("What the other station sent, one row per receive period, newest on top: "
                                            "only frames validated in that period; _ marks a slot not yet heard. "
                                            "Rows holding your callsign are bold."));
    messageList_->header()->setStretchLastSection(true);
    QFont fixed = messageList_->font();
    // Fixed pitch keeps a given character position in the same place from row to row. The font is
    // set before SizeColumns measures with it; the style hint guides the substitute where no
    // family is called monospace.
    fixed.setFamily(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    messageList_->setFont(fixed);
    SizeColumns(*messageList_, {"00:00:00", "000", "000", "-00.0", "-000"});
    connect(messageList_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { Q_EMIT HeardDoubleClicked(HeardIn(*item, kMessageTextColumn)); });
    pingList_ = new QTreeWidget(splitter);
    pingList_->setObjectName(QStringLiteral("PingList"));
    pingList_->setHeaderLabels({QStringLiteral("UTC"), QStringLiteral("Dur s"), QStringLiteral("Peak dB"),
                                QStringLiteral("DF Hz"), QStringLiteral("Frames"), QStringLiteral("Input dBFS"),
                                QStringLiteral("Text")});
    pingList_->setRootIsDecorated(false);
    pingList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pingList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    pingList_->setToolTip(QStringLiteral("Pings heard, newest on top; click one to show it in the waterfall "
                                         "history, Ctrl+C copies the selected rows"));
    pingList_->header()->setStretchLastSection(true);
    SizeColumns(*pingList_, {"00:00:00.000", "00.00", "-00.0", "-000", "00 CQ DE PA3", "-00.0 CLIP"});
    auto* copy = new QAction(QStringLiteral("&Copy"), pingList_);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies rows only while the ping list has the focus; a wider context would compete
    // with copying from text fields in the same window.
    copy->setShortcutContext(Qt::WidgetShortcut);
    pingList_->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { CopySelectedPings(); });
    connect(pingList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowPingOf(item); });
    connect(pingList_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { Q_EMIT HeardDoubleClicked(HeardIn(*item, kPingTextColumn)); });
    history_ = new WaterfallHistory(kWaterfallWidth, splitter);
    history_->setObjectName(QStringLiteral("WaterfallHistory"));
    // The order of these calls fixes the pane indexes, messages 0, pings 1 and history 2, which
    // the stretch factor below and the sizes restored by KeepSizes rely on.
    splitter->addWidget(messageList_);
    splitter->addWidget(pingList_);
    splitter->addWidget(history_);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
}

// Builds the state line afresh from each report. With Timed on it could read "12 s left in own
// (Tx) period, armed", then a bar and the clock's health.
void OperatingPanel::ShowPeriod(const PeriodDisplay& display) {
    clock_->setText(Latin1(display.utc) + QStringLiteral(" UTC"));
    // With Timed off there are no periods to speak of: the clock's health only.
    const StatusColours colours = StatusColoursFor(palette());
    QString state;
    if (display.timed) {
        const QString whose = display.own ? QStringLiteral("own (Tx) period") : QStringLiteral("other station's period");
        state = QStringLiteral("%1 s left in %2").arg(display.secondsLeft).arg(whose);
        state += display.armed ? QStringLiteral(", armed") : QStringLiteral(", not armed");
    }
    // The clock's health after it, in the theme's colour for its grade.
    const QString health = Latin1(display.clockText);
    if (!health.isEmpty()) {
        // The grade is used as an index: 0 leaves the text in the line's own colour, 1 and 2 take
        // the fair and poor colours. The array has three entries, so a further grade needs a
        // further entry here.
        const auto grade = static_cast<std::size_t>(display.clockGrade);
        const QColor gradeColours[] = {QColor(), colours.clockFair, colours.clockPoor};
        if (!state.isEmpty()) state += QStringLiteral("  |  ");
        state += grade == 0 ? health
                            : QStringLiteral("<span style=\"color:%1\">%2</span>").arg(gradeColours[grade].name(), health);
        periodState_->setTextFormat(Qt::RichText);
    }
    periodState_->setText(state);
    periodState_->setStyleSheet(
        !display.timed ? QString()
                       : QStringLiteral("color: %1").arg((display.own ? colours.ownPeriod : colours.otherPeriod).name()));
    // The loop decides whether the schedule is armed and the box follows. Without the blocker,
    // setChecked would emit toggled, and the wiring would hand the loop's own report back to it
    // through SetArmed.
    if (armed_->isChecked() != display.armed) {
        const QSignalBlocker quiet(armed_);
        armed_->setChecked(display.armed);
    }
    armed_->setEnabled(display.timed);
    armedState_->setText(!display.timed ? QString()
                         : display.armed ? QStringLiteral("ARMED: sends in each own period until Halt (Esc)")
                                         : QStringLiteral("Not armed: Tx ON arms"));
    history_->SetPeriodSeconds(display.periodSeconds);
}

void OperatingPanel::changeEvent(QEvent* event) {
    // A theme changed while running: the notice takes its colour at once, the
    // period line at its next second.
    if (event->type() == QEvent::PaletteChange) {
        notice_->setStyleSheet(QStringLiteral("color: %1").arg(StatusColoursFor(palette()).notice.name()));
    }
    QWidget::changeEvent(event);
}

void OperatingPanel::ShowInputLevel(const InputLevel& level) { inputMeter_->Show(level); }

// The text stays the same and only the palette changes, so the row does not shift when the label
// lights. The unlit colours come from the panel, because an earlier call has overwritten the
// label's own. The Window colour shows because the constructor turned on the label's background
// fill.
void OperatingPanel::ShowOnAir(bool onAir) {
    QPalette colours = onAir_->palette();
    colours.setColor(QPalette::Window, onAir ? QColor(220, 0, 0) : palette().color(QPalette::Window));
    colours.setColor(QPalette::WindowText, onAir ? Qt::white : palette().color(QPalette::Mid));
    onAir_->setPalette(colours);
    onAir_->setProperty("onAir", onAir);
}

// Adds one row on top. An empty file name means a live ping; otherwise the start is shown as
// seconds after the file name, so a ping 12.34 s in ends in "+12.34".
void OperatingPanel::AddPing(const Ping& ping, std::string_view file) {
    using namespace std::chrono;
    const bool fromFile = !file.empty();
    const double seconds = duration<double>(ping.duration).count();
    QString when;
    if (fromFile) {
        when = QStringLiteral("%1 +%2").arg(Latin1(file)).arg(duration<double>(ping.start.time_since_epoch()).count(), 0, 'f', 2);
    } else {
        // Dropping the first 11 characters of the stamp leaves the time of day, the 00:00:00.000
        // that the column was sized for. Only live pings are marked in the history, and ShowPingOf
        // skips the others to match.
        when = Latin1(FormatUtcStamp(ping.start).View().substr(11));
        history_->MarkPing(ping.start, ping.duration);
    }
    // A count of 3 with 1 expected and the frames CQ DE reads "3 (1 expected) CQ DE". The bracket
    // drops out when none were expected, the frames when their text is empty.
    QString frames = QString::number(ping.frameCount);
    if (ping.expectedFrames > 0) frames += QStringLiteral(" (%1 expected)").arg(ping.expectedFrames);
    if (!ping.frames.View().empty()) frames += QStringLiteral(" ") + Latin1(ping.frames.View());
    auto* item = new QTreeWidgetItem({when, QString::number(seconds, 'f', 2), QString::number(ping.peakDb, 'f', 1),
                                      OffsetFigure(ping.offsetHz), frames, InputFigure(ping), Latin1(ping.text.View())});
    // Ticks are stored as 64-bit integers and turned back into Duration by HeardIn and ShowPingOf,
    // so the start and length survive exactly, unlike the rounded figures in the cells.
    item->setData(0, kStartRole, QVariant::fromValue<qint64>(ping.start.time_since_epoch().count()));
    item->setData(0, kDurationRole, QVariant::fromValue<qint64>(ping.duration.count()));
    item->setData(1, kStartRole, fromFile);
    item->setData(0, kSecondsRole, seconds);
    item->setData(0, kDbRole, ping.peakDb);
    item->setData(0, kFromFileRole, fromFile);
    // Newest first, so the rows past kMaxPings are the oldest: the 301st row sits at index 300 and
    // goes. takeTopLevelItem gives up ownership of the item, hence the delete.
    pingList_->insertTopLevelItem(0, item);
    while (pingList_->topLevelItemCount() > kMaxPings) delete pingList_->takeTopLevelItem(kMaxPings);
}

// Called repeatedly while a period runs. After an unfinished call the next one overwrites the top
// row: three calls with finished false, false and true make one row, and the fourth starts
// another. The caller has to finish one period before reporting the next, or the next would
// replace its row.
void OperatingPanel::ShowMessageRow(const MessageRow& row, bool finished, bool ownCall, std::string_view file) {
    using namespace std::chrono;
    QTreeWidgetItem* item = messageRowOpen_ ? messageList_->topLevelItem(0) : nullptr;
    if (item == nullptr) {
        item = new QTreeWidgetItem;
        messageList_->insertTopLevelItem(0, item);
        while (messageList_->topLevelItemCount() > kMaxMessageRows) {
            delete messageList_->takeTopLevelItem(kMaxMessageRows);
        }
    }
    messageRowOpen_ = !finished;
    QString when = file.empty() ? Latin1(FormatUtcClock(row.start).View())
                                : QStringLiteral("%1 +%2").arg(Latin1(file)).arg(
                                      duration<double>(row.start.time_since_epoch()).count(), 0, 'f', 0);
    item->setText(0, when);
    item->setText(1, QString::number(row.pings));
    item->setText(2, QString::number(row.frames));
    item->setText(3, row.pings > 0 ? QString::number(row.strongestDb, 'f', 1) : QString());
    item->setText(kMessageOffsetColumn, OffsetFigure(row.offsetHz));
    item->setText(kMessageTextColumn, Latin1(row.Text()));
    item->setData(0, kStartRole, QVariant::fromValue<qint64>(row.start.time_since_epoch().count()));
    // A message row can rest on several pings, so it carries the longest one's length and the
    // strongest level, which HeardIn then hands out as the ping's.
    item->setData(0, kSecondsRole, row.longestPingSeconds);
    item->setData(0, kDbRole, row.strongestDb);
    item->setData(0, kFromFileRole, !file.empty());
    QFont font = item->font(kMessageTextColumn);
    font.setBold(ownCall);
    // Slots copied from the expected messages only: in italics, and said.
    const int copied = ExpectedOnlySlots(row);
    font.setItalic(copied > 0);
    for (int c = 0; c < messageList_->columnCount(); ++c) item->setFont(c, font);
    item->setToolTip(kMessageTextColumn, copied > 0 ? QStringLiteral("%1 of its slots only copied from the expected "
                                                                     "messages, none read on its own")
                                                          .arg(copied)
                                                    : QString());
    // Comes after the text cell is filled, as it looks for callsigns there; a row that grows may
    // come to hold one only now.
    ApplyHighlights(*item);
}

// Entries are tried in order and a later match paints over an earlier one. That includes an
// invalid colour, which resets its half to the list's own, so the callsign highlighted last wins.
void OperatingPanel::ApplyHighlights(QTreeWidgetItem& item) const {
    const std::string text = item.text(kMessageTextColumn).toStdString();
    for (const Highlight& h : highlights_) {
        if (!HoldsWord(text, h.callsign.toStdString())) continue;
        Paint(item, messageList_->columnCount(), h.background, h.foreground);
    }
}

// Remembers the wish, then repaints rows already listed. The old entry for the callsign is removed
// first, so there is one per callsign, and a renewed one moves to the end, where ApplyHighlights
// gives it precedence. lastOnly is not remembered: it limits just the rows present now.
void OperatingPanel::HighlightCallsign(const QString& callsign, const QColor& background, const QColor& foreground,
                                       bool lastOnly) {
    const QString call = callsign.trimmed().toUpper();
    if (call.isEmpty()) return;
    std::erase_if(highlights_, [&](const Highlight& h) { return h.callsign == call; });
    // With both colours invalid no entry is added back, and the loop below puts matching rows into
    // the list's own colours.
    const bool clear = !background.isValid() && !foreground.isValid();
    if (!clear) highlights_.push_back({call, background, foreground});
    for (int i = 0; i < messageList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem& item = *messageList_->topLevelItem(i);
        if (!HoldsWord(item.text(kMessageTextColumn).toStdString(), call.toStdString())) continue;
        Paint(item, messageList_->columnCount(), background, foreground);
        if (lastOnly) break;  // the newest is on top
    }
}

// For example 144360000 Hz with mode USB and band 2m reads "144.360000 MHz USB (2m)", and a
// reading 12 s old adds ", 12 s old". Six decimals of a MHz show single hertz.
void OperatingPanel::ShowDial(const DialDisplay& dial) {
    QString text = QStringLiteral("%1 MHz").arg(dial.hz / 1e6, 0, 'f', 6);
    if (!dial.mode.empty()) text += QStringLiteral(" ") + Latin1(dial.mode);
    if (!dial.band.empty()) text += QStringLiteral(" (") + Latin1(dial.band) + QStringLiteral(")");
    // The rig is asked every 3 s: an older reading means the link is lost.
    if (dial.ageSeconds > 9) text += QStringLiteral(", %1 s old").arg(dial.ageSeconds);
    if (!dial.warning.empty()) {
        text += QStringLiteral(": <span style=\"color:#e02020\">%1</span>").arg(Latin1(dial.warning));
    }
    dial_->setTextFormat(Qt::RichText);
    dial_->setText(text);
}

void OperatingPanel::ShowPingOf(QTreeWidgetItem* item) {
    if (item == nullptr || item->data(1, kStartRole).toBool()) return;  // pings of a file are not in the history
    const UtcTime start{Duration(item->data(0, kStartRole).toLongLong())};
    history_->ShowPing(start, Duration(item->data(0, kDurationRole).toLongLong()));
}

// Copies the bottom line of the strip's picture, so it has to run after the strip has drawn its
// row and before the next one replaces it. The second argument is not used here.
void OperatingPanel::WaterfallRowDrawn(UtcTime start, bool) {
    history_->AddRow(waterfall_.Picture(), kWaterfallHeight - 1, start);
}

void OperatingPanel::ShowNotice(std::string_view text) {
    notice_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Walks the rows from top to bottom, so the copy keeps the list's order whatever order they were
// selected in. With none selected the clipboard keeps what it held.
void OperatingPanel::CopySelectedPings() const {
    QString text;
    for (int i = 0; i < pingList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = pingList_->topLevelItem(i);
        if (!item->isSelected()) continue;
        QStringList cells;
        for (int c = 0; c < pingList_->columnCount(); ++c) cells << item->text(c);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

}  // namespace quellmark
