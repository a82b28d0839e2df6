/*
 * Connects the panel's widgets to the contact session through one ContactController, which
 * WireContact creates and which lives as long as the panel. An edit goes from the widget to the
 * session, and then Refresh, or Save where a stored choice changed, writes the session's view back
 * to the panel. A timer runs Refresh too, for changes that no signal here announces. Choosing a
 * message copies its text into the Memo4 buffer. Both the automatic log and the log dialog end in
 * Log, which writes the contact to the ADIF file before anything else.
 */
#include "station/window/ContactWiring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "station/ContactSettings.h"
#include "station/OperatingLoop.h"
#include "station/Station.h"
#include "station/operating/AdifLog.h"
#include "station/operating/LogLine.h"
#include "station/operating/StationLog.h"
#include "station/operating/UtcText.h"
#include "station/window/ContactLogDialog.h"
#include "station/window/ContactPanel.h"
#include "station/window/OperatingPanel.h"
#include "station/window/PanelColumns.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

// Calls, grids and reports reach the session without outer blanks and in capitals, however they
// were typed.
std::string Text(const QLineEdit& field) { return field.text().trimmed().toUpper().toStdString(); }

// Drops spaces at the end and leaves those at the start, so that padding in the transmit buffer
// does not spoil the comparison in Refresh.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A QObject for the sake of its parent and of the connections that name it as context: they end
// when it is destroyed. It declares no signals or slots of its own, so it needs no Q_OBJECT.
class ContactController : public QObject {
public:
    explicit ContactController(const ContactWiring& w) : QObject(&w.panel), w_(w) {}
    // The controller's own copy: the wiring passed in may be a temporary.
    const ContactWiring& W() const { return w_; }

    // Fills the panel from the session's choices. toggled and currentIndexChanged also fire when
    // code changes the value, and once connected they would run Save while other widgets still
    // show old values; the blockers prevent that. The DX call and grid are left as they are.
    void ShowAll() {
        const ContactChoices& c = w_.session.Choices();
        const QSignalBlocker a(&w_.panel.MyGrid()), b(&w_.panel.ReportSent()), d(&w_.panel.Region()),
            e(&w_.panel.Style()), f(&w_.panel.AutoSequence()), g(&w_.panel.Sked());
        w_.panel.MyGrid().setText(QString::fromStdString(c.myGrid));
        w_.panel.ReportSent().setText(QString::fromStdString(c.reportSent));
        w_.panel.Region().setCurrentIndex(c.region == ContactRegion::R2 ? 1 : 0);
        w_.panel.Style().setCurrentIndex(c.style == ContactStyle::Grid ? 1 : 0);
        w_.panel.AutoSequence().setChecked(c.autoSequence);
        w_.panel.Sked().setChecked(c.scheduled);
        Refresh();
    }

    // The own call as the station's setup holds it (read at start-up, and
    // changed by Set Up).
    void SyncMyCall() {
        // An empty callsign in the setup leaves the session's own call alone. Refresh, Choose and
        // Answer all start here, so a call changed by Set Up is in use at once and not one timer
        // tick later.
        const std::string_view mine = w_.station.Config().Callsign();
        if (!mine.empty()) w_.session.SetMyCall(mine, w_.clock.Now());
    }

    // On the timer and after every change: the six messages are expanded
    // and costed again only when something they are made of changed.
    void Refresh() {
        // Comes before the revision is read, so that whatever a new own call changes in the
        // session is covered by the comparison. shownRevision_ starts empty, which makes the first
        // pass fill the texts and costs.
        SyncMyCall();
        if (!shownRevision_ || *shownRevision_ != w_.session.Revision()) {
            shownRevision_ = w_.session.Revision();
            w_.station.ExpectFrom(w_.session.MyCall(), w_.session.DxCall(), w_.session.DxGrid());
            for (int i = 1; i <= kContactMessages; ++i) {
                texts_[static_cast<std::size_t>(i - 1)] = w_.session.Message(i);
                costs_[static_cast<std::size_t>(i - 1)] = w_.session.Cost(i);
            }
        }
        // Empty while nothing is being transmitted. The test for empty below keeps a message with
        // no text from matching that and being marked as on air.
        const std::string sending =
            w_.station.Transmitting() ? Trimmed(w_.form.Memo(TextView::Memo4).toPlainText().toStdString()) : "";
        // Runs on every refresh, even with an unchanged revision, because the transmitting state
        // can change between two revisions.
        for (int i = 1; i <= kContactMessages; ++i) {
            const std::string& text = texts_[static_cast<std::size_t>(i - 1)];
            w_.panel.ShowMessage(i, QString::fromStdString(text), costs_[static_cast<std::size_t>(i - 1)],
                                 w_.session.Chosen() == i, !sending.empty() && sending == text);
        }
        std::string state = w_.session.Tracker().Describe();
        if (w_.session.Choices().autoSequence) state += " - auto sequence on";
        w_.panel.ShowState(QString::fromStdString(state));
        const bool complete = w_.session.Tracker().State() == ContactState::Complete;
        if (complete && !promptedComplete_) {
            // Set before logging, so one completed contact is logged or offered once and not at
            // every timer tick. A failed automatic log is therefore shown as a notice and not
            // tried again by the timer; the operator can still use the log button.
            promptedComplete_ = true;
            // The contact is valid: logged at once when the operator asked
            // for that, else offered.
            if (w_.session.Choices().autoLog) {
                const std::string problem = Log(w_.session.ToLog(w_.clock.Now()));
                if (!problem.empty()) w_.operating.ShowNotice(problem);
            } else {
                OpenLog();
            }
        }
        if (!complete) promptedComplete_ = false;
    }

    // Runs at each keystroke in the own grid and report fields. A failed save is reported, yet the
    // panel is refreshed all the same, since the session already holds the change. `unsaved` is
    // called without a test and so must be set, unlike `logged`.
    void Save() {
        WriteContactChoices(w_.session.Choices(), w_.settings);
        const std::string problem = w_.settings.Save();
        if (!problem.empty()) w_.unsaved("Settings not saved: " + problem);
        Refresh();
    }

    // Both call fields end up here, and each is rewritten only where it differs. Typing "ab" in
    // one field therefore turns it into "AB" and copies that to the other. Setting Memo6 would
    // fire textChanged and enter this method again, hence the blocker.
    void SetDxCall(const std::string& call) {
        w_.session.SetDxCall(call, w_.clock.Now());
        // The next completion counts as new, even if no refresh saw the state leave Complete in
        // between.
        promptedComplete_ = false;
        const QString text = QString::fromStdString(call);
        if (w_.panel.DxCall().text() != text) {
            const QSignalBlocker quiet(&w_.panel.DxCall());
            w_.panel.DxCall().setText(text);
        }
        QPlainTextEdit& other = w_.form.Memo(TextView::Memo6);
        if (other.toPlainText() != text) {
            const QSignalBlocker quiet(&other);
            other.setPlainText(text);
        }
        Refresh();
    }

    // Makes message `i` the transmit buffer's text for the next transmission.
    void Choose(int i) {
        SyncMyCall();
        const MessageCost cost = w_.session.Cost(i);
        const std::string text = w_.session.Message(i);
        // Looks in the template, not in the expanded text, because the text need not show that a
        // call is missing. Both refusals below return before the session or the buffer is touched,
        // so the earlier choice stays in force.
        const bool needsCall = w_.session.Choices().templates[static_cast<std::size_t>(i - 1)].find("%T") != std::string::npos;
        if (needsCall && w_.session.DxCall().empty()) {
            w_.operating.ShowNotice("Tx" + std::to_string(i) + " needs the other station's call: type it in DX call.");
            return;
        }
        // A message that is merely too long may still be sent, with a warning added to the notice;
        // any other problem refuses it.
        if (!cost.problem.empty() && !cost.tooLong) {
            w_.operating.ShowNotice("Tx" + std::to_string(i) + " cannot be sent: " + cost.problem + ".");
            return;
        }
        w_.session.Choose(i);
        QPlainTextEdit& buffer = w_.form.Memo(TextView::Memo4);
        buffer.setPlainText(QString::fromStdString(text));
        w_.loop.OperatorActivity();
        std::string notice = "Tx" + std::to_string(i) + " is the next transmission's text";
        notice += w_.station.Transmitting() ? " (from the next own period; this one goes on as it started)." : ".";
        if (cost.tooLong) notice += " Warning: " + cost.problem + ".";
        w_.operating.ShowNotice(notice);
        Refresh();
    }

    // A double-click on a heard message or ping: answer that station.
    void Answer(const OperatingPanel::Heard& heard) {
        SyncMyCall();
        // The type needs its namespace here, because inside the class the plain name means this
        // method.
        const quellmark::Answer answer = AnswerFrom(heard.text.toStdString(), w_.session.MyCall(), heard.pingSeconds,
                                                    heard.pingDb, w_.session.Choices().reportScale);
        // Without a call to answer, nothing has been changed yet and the current contact goes on.
        if (answer.dxCall.empty()) {
            w_.operating.ShowNotice("No callsign but your own in that row.");
            return;
        }
        SetDxCall(answer.dxCall);
        if (!answer.dxGrid.empty()) {
            // setText does not fire textEdited, so the session has to be told separately; the same
            // holds for the report below.
            w_.panel.DxGrid().setText(QString::fromStdString(answer.dxGrid));
            w_.session.SetDxGrid(answer.dxGrid);
        }
        w_.panel.ReportSent().setText(QString::fromStdString(answer.report));
        w_.session.SetReportSent(answer.report);
        // A row from a file leaves the period choice alone; otherwise the time the message was
        // heard decides whether to answer in the first or second period.
        if (!heard.fromFile) {
            const bool first = w_.loop.AnsweringPeriod(heard.start) == TxPeriod::First;
            (first ? w_.operating.TxFirst() : w_.operating.TxSecond()).setChecked(true);
        }
        // Called by them: calls and report; a CQ or another call: the calls.
        Choose(HoldsWord(heard.text.toStdString(), w_.session.MyCall()) ? 2 : 1);
        // Stores the report set above, which SetDxCall and Choose do not save. This happens even
        // if Choose refused the message.
        Save();
    }

    // Works on copies in the edit fields, so Cancel leaves the session untouched. exec returns
    // after the dialog closes, which keeps the local dialog and `edits` alive for the lambda that
    // refers to them.
    void EditTemplates() {
        QDialog dialog(&w_.form);
        dialog.setWindowTitle(QStringLiteral("Message templates"));
        auto* form = new QFormLayout;
        std::array<QLineEdit*, kContactMessages> edits{};
        for (int i = 0; i < kContactMessages; ++i) {
            edits[static_cast<std::size_t>(i)] =
                new QLineEdit(QString::fromStdString(w_.session.Choices().templates[static_cast<std::size_t>(i)]), &dialog);
            edits[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Template%1").arg(i + 1));
            form->addRow(QStringLiteral("Tx%1").arg(i + 1), edits[static_cast<std::size_t>(i)]);
        }
        auto* help = new QLabel(QStringLiteral("%T the other station's call, %M your call, %R the report, %G your grid "
                                               "(4 characters). A message past 80 characters (10 frames) never "
                                               "reaches the other station's message line whole."),
                                &dialog);
        help->setWordWrap(true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // Refills the fields with the defaults for the current region and style; they take effect
        // only with OK.
        QObject::connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, &dialog, [this, &edits] {
            const ContactTemplates defaults = DefaultTemplates(w_.session.Choices().region, w_.session.Choices().style);
            for (int i = 0; i < kContactMessages; ++i) {
                edits[static_cast<std::size_t>(i)]->setText(QString::fromStdString(defaults[static_cast<std::size_t>(i)]));
            }
        });
        auto* layout = new QVBoxLayout(&dialog);
        layout->addLayout(form);
        layout->addWidget(help);
        layout->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted) return;
        for (int i = 0; i < kContactMessages; ++i) {
            // Capitals matter for the placeholders as well: a typed %t becomes the %T that Choose
            // looks for.
            w_.session.SetTemplate(i + 1, edits[static_cast<std::size_t>(i)]->text().toUpper().toStdString());
        }
        Save();
    }

    // The contact is a snapshot taken on opening. The dialog does not block, so the session may
    // move on while it is open without altering what the operator is editing. It hands the edited
    // contact to Log and gets the problem text back.
    void OpenLog() {
        const LoggedContact contact = w_.session.ToLog(w_.clock.Now());
        auto* dialog = new ContactLogDialog(contact, [this](const LoggedContact& c) { return Log(c); }, &w_.form);
        // Allocated with new and shown without waiting, so it has to delete itself on closing;
        // otherwise closed dialogs would pile up under the form.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }

    // Returns an empty string on success, else the problem. If the ADIF file cannot be written,
    // the station log gets no CONTACT line, no notice appears and `logged` hears nothing, so none
    // of them reports a contact the file lacks.
    std::string Log(const LoggedContact& c) {
        const std::string problem = w_.adif.Append(c, w_.clock.Now());
        if (!problem.empty()) return problem;
        LogLine line(w_.clock.Now(), "CONTACT");
        // The stamps are temporaries whose views end with this statement, so the calls that use
        // them stay in one chain.
        line.Text("call", c.call).Text("grid", c.grid).Text("rst_sent", c.rstSent).Text("rst_rcvd", c.rstRcvd)
            .Text("start", FormatUtcStamp(c.start).View().substr(0, 19))
            .Text("end", FormatUtcStamp(c.end).View().substr(0, 19))
            .Word("complete", c.complete)
            .Number("pings", c.pings);
        w_.log.Append(line);
        w_.operating.ShowNotice("Logged " + c.call + " in " + w_.adif.Path() + ".");
        if (w_.logged) w_.logged(c, AdifRecordLine(c));
        return {};
    }

private:
    // The copy holds the same references as the original, so the objects they name must outlive
    // the controller.
    ContactWiring w_;
    bool promptedComplete_ = false;
    std::optional<unsigned> shownRevision_;  // of the messages shown
    // Texts and costs as of shownRevision_, with message 1 at index 0.
    std::array<std::string, kContactMessages> texts_;
    std::array<MessageCost, kContactMessages> costs_;
};

}  // namespace

// The panel is created as a child of the columns widget, so the caller gets a reference and must
// not delete it.
ContactPanel& AddContactPanel(TForm1& form) {
    PanelColumns& columns = PanelColumns::Of(form);
    auto* panel = new ContactPanel(&columns);
    columns.PutLeft(*panel);
    return *panel;
}

// To be called once per panel: a second call would add a second controller, and each click would
// then be handled twice. ShowAll comes first, so filling the panel meets no connected handlers.
void WireContact(const ContactWiring& wiring) {
    auto* controller = new ContactController(wiring);
    const ContactWiring& w = controller->W();
    ContactPanel& panel = w.panel;
    controller->ShowAll();
    // textEdited fires for the operator's typing and not for setText, so text written by code does
    // not come back here.
    QObject::connect(&panel.DxCall(), &QLineEdit::textEdited, controller, [controller](const QString&) {
        controller->SetDxCall(Text(controller->W().panel.DxCall()));
    });
    QPlainTextEdit& other = w.form.Memo(TextView::Memo6);
    // This signal also fires when code sets the field, so a call put there by other means reaches
    // the session too.
    QObject::connect(&other, &QPlainTextEdit::textChanged, controller, [controller, &other] {
        controller->SetDxCall(other.toPlainText().trimmed().toUpper().toStdString());
    });
    QObject::connect(&panel.DxGrid(), &QLineEdit::textEdited, controller, [controller](const QString&) {
        const ContactWiring& w = controller->W();
        w.session.SetDxGrid(Text(w.panel.DxGrid()));
        // Refreshed but not saved: this grid belongs to the current contact, while the own grid
        // and the report below are stored choices.
        controller->Refresh();
    });
    QObject::connect(&panel.MyGrid(), &QLineEdit::textEdited, controller, [controller](const QString&) {
        const ContactWiring& w = controller->W();
        w.session.SetMyGrid(Text(w.panel.MyGrid()));
        controller->Save();
    });
    QObject::connect(&panel.ReportSent(), &QLineEdit::textEdited, controller, [controller](const QString&) {
        const ContactWiring& w = controller->W();
        w.session.SetReportSent(Text(w.panel.ReportSent()));
        controller->Save();
    });
    // Serves both boxes. It ignores the index it is given and reads the two together, as the
    // session takes region and style in one call.
    const auto procedure = [controller](int) {
        const ContactWiring& w = controller->W();
        w.session.SetProcedure(w.panel.Region().currentIndex() == 1 ? ContactRegion::R2 : ContactRegion::R1,
                               w.panel.Style().currentIndex() == 1 ? ContactStyle::Grid : ContactStyle::Report);
        controller->Save();
    };
    QObject::connect(&panel.Region(), &QComboBox::currentIndexChanged, controller, procedure);
    QObject::connect(&panel.Style(), &QComboBox::currentIndexChanged, controller, procedure);
    QObject::connect(&panel.Sked(), &QCheckBox::toggled, controller, [controller](bool on) {
        controller->W().session.SetScheduled(on);
        controller->Save();
    });
    QObject::connect(&panel.AutoSequence(), &QCheckBox::toggled, controller, [controller](bool on) {
        controller->W().session.SetAutoSequence(on);
        controller->Save();
    });
    for (int i = 1; i <= kContactMessages; ++i) {
        // `i` is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        QObject::connect(&panel.Message(i), &QPushButton::clicked, controller, [controller, i] { controller->Choose(i); });
    }
    QObject::connect(&panel.Templates(), &QPushButton::clicked, controller, [controller] { controller->EditTemplates(); });
    QObject::connect(&panel.LogContact(), &QPushButton::clicked, controller, [controller] { controller->OpenLog(); });
    QObject::connect(&w.operating, &OperatingPanel::HeardDoubleClicked, controller,
                     [controller](const OperatingPanel::Heard& heard) { controller->Answer(heard); });
    // Catches what no signal above reports, such as the start or end of a transmission or progress
    // of the contact, within half a second.
    auto* refresh = new QTimer(controller);
    QObject::connect(refresh, &QTimer::timeout, controller, [controller] { controller->Refresh(); });
    refresh->start(500);
}

}  // namespace quellmark
