#pragma once
#include <QWidget>
#include <array>

#include "station/operating/ContactMessages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quellmark {

// The contact beside the designed controls: the other station (DX call,
// which mirrors the "Other Station" field, and grid), the own grid, the
// report sent, the procedure (region, report or grid, random or sked), the
// sequencer, and the six generated messages Tx1..Tx6, each with its frames
// and the time one repetition takes; the state of the contact in words and
// "Log contact...". Shows and forwards; the contact session decides.
class ContactPanel : public QWidget {
    Q_OBJECT
public:
    explicit ContactPanel(QWidget* parent);

    QLineEdit& DxCall() const { return *dxCall_; }
    QLineEdit& DxGrid() const { return *dxGrid_; }
    QLineEdit& MyGrid() const { return *myGrid_; }
    QLineEdit& ReportSent() const { return *reportSent_; }
    QComboBox& Region() const { return *region_; }
    QComboBox& Style() const { return *style_; }
    QCheckBox& Sked() const { return *sked_; }
    QCheckBox& AutoSequence() const { return *autoSequence_; }
    QPushButton& Templates() const { return *templates_; }
    QPushButton& LogContact() const { return *logContact_; }
    QPushButton& Message(int message) const { return *messages_[static_cast<std::size_t>(message - 1)]; }
    QLabel& State() const { return *state_; }

    // Message 1..6: its text and cost; `chosen` is the one for the next
    // transmission, `onAir` the one being sent now.
    void ShowMessage(int message, const QString& text, const MessageCost& cost, bool chosen, bool onAir);
    void ShowState(const QString& text);

private:
    QLineEdit* dxCall_ = nullptr;
    QLineEdit* dxGrid_ = nullptr;
    QLineEdit* myGrid_ = nullptr;
    QLineEdit* reportSent_ = nullptr;
    QComboBox* region_ = nullptr;
    QComboBox* style_ = nullptr;
    QCheckBox* sked_ = nullptr;
    QCheckBox* autoSequence_ = nullptr;
    QPushButton* templates_ = nullptr;
    QPushButton* logContact_ = nullptr;
    std::array<QPushButton*, kContactMessages> messages_{};
    std::array<QLabel*, kContactMessages> texts_{};
    std::array<QLabel*, kContactMessages> costs_{};
    QLabel* state_ = nullptr;
};

}  // namespace quellmark
