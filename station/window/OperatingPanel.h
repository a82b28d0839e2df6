#pragma once
#include <QColor>
#include <QWidget>
#include <vector>

#include "station/operating/OperatingViews.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace quellmark {

class LevelMeter;
class StripView;
class WaterfallHistory;

// The meteor-scatter controls beside the designed window: timed periods
// (Timed, period length, Tx 1st/2nd, Armed), the UTC clock with the seconds
// left and whose period it is, the on-air indicator, the recordings choice,
// a notice line, the messages per receive period and the ping list (newest on
// top, rows copyable) and the waterfall history. Shows what the operating loop reports; the controls are
// connected from outside.
class OperatingPanel : public QWidget, public OperatingViews {
    Q_OBJECT
public:
    static constexpr int kMaxPings = 300;
    static constexpr int kMaxMessageRows = 300;

    // `waterfall` is the strip whose newest row the history copies.
    OperatingPanel(const StripView& waterfall, QWidget* parent);

    QCheckBox& Timed() const { return *timed_; }
    QComboBox& Period() const { return *period_; }
    QRadioButton& TxFirst() const { return *txFirst_; }
    QRadioButton& TxSecond() const { return *txSecond_; }
    QCheckBox& Armed() const { return *armed_; }
    // Ends a transmission and disarms the schedule, whatever the state.
    QPushButton& Halt() const { return *halt_; }
    // Whether the schedule will send at the next own period, in words.
    QLabel& ArmedState() const { return *armedState_; }
    LevelMeter& InputMeter() const { return *inputMeter_; }
    QComboBox& Save() const { return *save_; }
    // The enhanced receiver's frequency tolerance in Hz.
    QSpinBox& Tolerance() const { return *tolerance_; }
    QLabel& OnAir() const { return *onAir_; }
    QLabel& Clock() const { return *clock_; }
    QLabel& PeriodState() const { return *periodState_; }
    QLabel& Notice() const { return *notice_; }
    QTreeWidget& PingList() const { return *pingList_; }
    QTreeWidget& MessageList() const { return *messageList_; }
    WaterfallHistory& History() const { return *history_; }

    // Rows of the message list that hold `callsign` are drawn in these colours
    // (an invalid colour keeps the list's own), the newest such row only
    // when `lastOnly`; both colours invalid takes the highlight back. Rows
    // added later that hold it get it too (a logging program's wish).
    void HighlightCallsign(const QString& callsign, const QColor& background, const QColor& foreground, bool lastOnly);

    // Copies the selected rows of the ping list, tab-separated, one line each.
    void CopySelectedPings() const;

    // What a row of the message or ping list holds, for answering it.
    struct Heard {
        QString text;
        UtcTime start{};
        double pingSeconds = 0;  // the (longest) ping that carried it
        double pingDb = 0;       // its strength
        bool fromFile = false;
    };

Q_SIGNALS:
    // A row of the message or ping list was double-clicked.
    void HeardDoubleClicked(const Heard& heard);

public:

    // OperatingViews
    void ShowPeriod(const PeriodDisplay& display) override;
    void ShowOnAir(bool onAir) override;
    void AddPing(const Ping& ping, std::string_view file) override;
    void WaterfallRowDrawn(UtcTime start, bool carrier) override;
    void ShowInputLevel(const InputLevel& level) override;
    void ShowMessageRow(const MessageRow& row, bool finished, bool ownCall, std::string_view file) override;
    void ShowDial(const DialDisplay& dial) override;
    QLabel& Dial() const { return *dial_; }
    void ShowNotice(std::string_view text) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowPingOf(QTreeWidgetItem* item);

    const StripView& waterfall_;
    QCheckBox* timed_ = nullptr;
    QComboBox* period_ = nullptr;
    QRadioButton* txFirst_ = nullptr;
    QRadioButton* txSecond_ = nullptr;
    QCheckBox* armed_ = nullptr;
    QPushButton* halt_ = nullptr;
    QLabel* armedState_ = nullptr;
    LevelMeter* inputMeter_ = nullptr;
    QComboBox* save_ = nullptr;
    QSpinBox* tolerance_ = nullptr;
    QLabel* onAir_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* periodState_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* dial_ = nullptr;
    QTreeWidget* pingList_ = nullptr;
    QTreeWidget* messageList_ = nullptr;
    bool messageRowOpen_ = false;  // the top row is still growing
    struct Highlight {
        QString callsign;
        QColor background;
        QColor foreground;
    };
    std::vector<Highlight> highlights_;
    void ApplyHighlights(QTreeWidgetItem& item) const;
    WaterfallHistory* history_ = nullptr;
};

}  // namespace quellmark
