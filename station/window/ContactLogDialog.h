#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "station/operating/AdifRecord.h"

class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace quellmark {

// "Log contact": the contact pre-filled from the tracker and the ping list,
// every field editable. OK hands the record to `logIt`; when that says why
// nothing was logged (a full disk, a folder in the way), the dialog says so
// and keeps what was typed.
class ContactLogDialog : public QDialog {
    Q_OBJECT
public:
    using LogIt = std::function<std::string(const LoggedContact&)>;
    ContactLogDialog(const LoggedContact& contact, LogIt logIt, QWidget* parent);

    LoggedContact Contact() const;
    void accept() override;

private:
    LoggedContact base_;
    LogIt logIt_;
    QLineEdit* call_ = nullptr;
    QLineEdit* grid_ = nullptr;
    QLineEdit* myGrid_ = nullptr;
    QLineEdit* sent_ = nullptr;
    QLineEdit* received_ = nullptr;
    QDateTimeEdit* start_ = nullptr;
    QDateTimeEdit* end_ = nullptr;
    QLineEdit* dial_ = nullptr;
    QComboBox* kind_ = nullptr;
    QSpinBox* pings_ = nullptr;
    QDoubleSpinBox* longest_ = nullptr;
    QComboBox* complete_ = nullptr;
    QLineEdit* comment_ = nullptr;
};

}  // namespace quellmark
