/*
 * Shows a contact for editing and passes the edited record to a callback that logs it. The
 * constructor turns the contact into widgets, Contact turns the widgets back into a record, and
 * accept stands between OK and closing: it builds the record, hands it over and closes only when
 * the callback reports no problem. The two directions mirror each other, so units, list orders and
 * the UTC handling have to be changed in both together.
 */
#include "station/window/ContactLogDialog.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quellmark {

namespace {

// Qt counts in milliseconds, so anything finer in the time is cut here and does not come back
// through FromQt.
QDateTime ToQt(UtcTime t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

UtcTime FromQt(const QDateTime& t) { return UtcTime(std::chrono::milliseconds(t.toMSecsSinceEpoch())); }

QDateTimeEdit* TimeField(QWidget* parent, UtcTime t, const char* name) {
    auto* edit = new QDateTimeEdit(ToQt(t), parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The 'UTC' in the display format is only literal text; this call is what makes the field work
    // in UTC.
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
    return edit;
}

QLineEdit* TextField(QWidget* parent, const std::string& text, const char* name) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

// Keeps the whole contact in base_ besides filling the fields, so that Contact can return members
// that have no field here. The widgets are children of the dialog, which deletes them.
ContactLogDialog::ContactLogDialog(const LoggedContact& contact, LogIt logIt, QWidget* parent)
    : QDialog(parent), base_(contact), logIt_(std::move(logIt)) {
    setObjectName(QStringLiteral("ContactLogDialog"));
    setWindowTitle(QStringLiteral("Log contact"));
    auto* form = new QFormLayout;
    call_ = TextField(this, contact.call, "LogCall");
    grid_ = TextField(this, contact.grid, "LogGrid");
    myGrid_ = TextField(this, contact.myGrid, "LogMyGrid");
    sent_ = TextField(this, contact.rstSent, "LogSent");
    received_ = TextField(this, contact.rstRcvd, "LogReceived");
    start_ = TimeField(this, contact.start, "LogStart");
    end_ = TimeField(this, contact.end, "LogEnd");
    // Shown in MHz to the single hertz: 50260000 Hz appears as 50.260000. An unknown dial leaves
    // the field empty, which Contact reads back as unknown.
    dial_ = TextField(this, contact.dialHz ? QString::number(*contact.dialHz / 1e6, 'f', 6).toStdString() : "", "LogDial");
    dial_->setPlaceholderText(QStringLiteral("MHz, from the rig when it could be read"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("LogKind"));
    kind_->addItems({QStringLiteral("Random"), QStringLiteral("Sked")});
    // Contact takes index 0 as random, so the order of the two items matters.
    kind_->setCurrentIndex(contact.random ? 0 : 1);
    pings_ = new QSpinBox(this);
    pings_->setObjectName(QStringLiteral("LogPings"));
    // Set before the value, which would otherwise be clamped to the spin box's default maximum of
    // 99.
    pings_->setRange(0, 100000);
    pings_->setValue(contact.pings);
    longest_ = new QDoubleSpinBox(this);
    longest_->setObjectName(QStringLiteral("LogLongest"));
    longest_->setRange(0, 3600);
    // The value is rounded to what is shown: 1.237 s becomes 1.24 s, and that is what Contact
    // returns.
    longest_->setDecimals(2);
    longest_->setSuffix(QStringLiteral(" s"));
    longest_->setValue(contact.longestPingSeconds);
    complete_ = new QComboBox(this);
    complete_->setObjectName(QStringLiteral("LogComplete"));
    // Same order as kFlags in Contact, which goes by the index and not by the text.
    complete_->addItems({QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("NIL"), QStringLiteral("?")});
    complete_->setCurrentText(QString::fromLatin1(contact.complete.data(), static_cast<qsizetype>(contact.complete.size())));
    comment_ = TextField(this, contact.comment, "LogComment");
    form->addRow(QStringLiteral("Call"), call_);
    form->addRow(QStringLiteral("Grid"), grid_);
    form->addRow(QStringLiteral("My grid"), myGrid_);
    form->addRow(QStringLiteral("Report sent"), sent_);
    form->addRow(QStringLiteral("Report received"), received_);
    form->addRow(QStringLiteral("Start"), start_);
    form->addRow(QStringLiteral("End"), end_);
    form->addRow(QStringLiteral("Dial frequency"), dial_);
    form->addRow(QStringLiteral("Contact"), kind_);
    form->addRow(QStringLiteral("Pings heard"), pings_);
    form->addRow(QStringLiteral("Longest ping"), longest_);
    form->addRow(QStringLiteral("Complete"), complete_);
    form->addRow(QStringLiteral("Comment"), comment_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK leads to the override below, not straight to closing the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &ContactLogDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ContactLogDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

LoggedContact ContactLogDialog::Contact() const {
    // Starts from the original contact, so members without a field pass through unchanged.
    LoggedContact c = base_;
    c.call = call_->text().trimmed().toUpper().toStdString();
    c.grid = grid_->text().trimmed().toUpper().toStdString();
    c.myGrid = myGrid_->text().trimmed().toUpper().toStdString();
    c.rstSent = sent_->text().trimmed().toStdString();
    c.rstRcvd = received_->text().trimmed().toStdString();
    c.start = FromQt(start_->dateTime());
    c.end = FromQt(end_->dateTime());
    bool ok = false;
    // Reads a decimal point whatever the system's locale: "50.26" gives 50260000 Hz. Empty text,
    // anything that is not a number, and zero or less all become an unknown dial.
    const double mhz = dial_->text().trimmed().toDouble(&ok);
    c.dialHz = ok && mhz > 0 ? std::optional<double>(mhz * 1e6) : std::nullopt;
    c.random = kind_->currentIndex() == 0;
    c.pings = pings_->value();
    c.longestPingSeconds = longest_->value();
    static constexpr std::string_view kFlags[] = {"Y", "N", "NIL", "?"};
    // The index is -1 when nothing is selected; that is taken as the first entry.
    c.complete = kFlags[std::max(0, complete_->currentIndex())];
    // Kept exactly as typed, spaces included, unlike the other text fields.
    c.comment = comment_->text().toStdString();
    return c;
}

// Only the call is required here; whatever else stops the logging is reported by logIt_ as text,
// and an empty text means success. Both early returns skip QDialog::accept, so the dialog stays
// open and OK can be pressed again.
void ContactLogDialog::accept() {
    const LoggedContact contact = Contact();
    if (contact.call.empty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("The contact has no call: nothing was logged."));
        return;
    }
    const std::string problem = logIt_(contact);
    if (!problem.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(problem));
        return;  // what was typed stays
    }
    QDialog::accept();
}

}  // namespace quellmark
