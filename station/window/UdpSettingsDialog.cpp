/*
 * Lets the operator edit the UDP output's settings and adds the menu entry that opens the dialog.
 * The constructor fills the fields from the settings; OK checks the address, writes the values
 * back and saves, and the dialog closes only when both steps succeed. Nothing here touches a
 * running link, which is why the note in the dialog speaks of the next start.
 */
#include "station/window/UdpSettingsDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "station/SettingsFile.h"
#include "station/StationSettingKeys.h"
#include "station/network/UdpServer.h"
#include "station/window/TForm1.h"

namespace quellmark {

UdpSettingsDialog::UdpSettingsDialog(SettingsFile& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("UdpSettings"));
    setWindowTitle(QStringLiteral("Logging and mapping programs"));
    enabled_ = new QCheckBox(QStringLiteral("Send decodes, status and logged contacts (UDP)"), this);
    // A stored value other than "on" shows as unchecked.
    enabled_->setChecked(settings_.Get(settings::kUdp) == "on");
    host_ = new QLineEdit(QString::fromStdString(settings_.Get(settings::kUdpHost)), this);
    host_->setToolTip(QStringLiteral("An address or name; a multicast group (224.0.0.0 to 239.255.255.255) is sent to "
                                     "with the TTL"));
    port_ = new QSpinBox(this);
    port_->setRange(1, 65535);
    port_->setValue(settings_.Get(settings::kUdpPort));
    ttl_ = new QSpinBox(this);
    ttl_->setRange(0, 255);
    ttl_->setValue(settings_.Get(settings::kUdpTtl));
    auto* form = new QFormLayout;
    form->addRow(enabled_);
    form->addRow(QStringLiteral("Address"), host_);
    form->addRow(QStringLiteral("Port"), port_);
    form->addRow(QStringLiteral("Multicast TTL"), ttl_);
    auto* note = new QLabel(QStringLiteral("Loggers and maps (GridTracker, JTAlert, N1MM Logger+, QLog, CQRLOG) listen "
                                           "on 127.0.0.1:2237 by default. Takes effect at the next start."),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &UdpSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &UdpSettingsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

// Overrides the dialog's own accept, so that a refused address or a failed save leaves the dialog
// open with the entries still in it.
void UdpSettingsDialog::accept() {
    const std::string host = host_->text().trimmed().toStdString();
    std::string reason;
    const std::string address =
        (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port_->value());
    // The address is checked even when sending is switched off, so the settings do not take one
    // that fails to parse.
    if (!udp::ParseServer(address, reason)) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString("Not an address to send to: " + reason));
        return;
    }
    settings_.Set(settings::kUdp.key, enabled_->isChecked() ? "on" : "off");
    settings_.Set(settings::kUdpHost.key, host);
    settings_.Set(settings::kUdpPort, port_->value());
    settings_.Set(settings::kUdpTtl, ttl_->value());
    const std::string problem = settings_.Save();
    if (!problem.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString("Settings not saved: " + problem));
        return;
    }
    QDialog::accept();
}

void AddUdpSettings(TForm1& form, SettingsFile& settings) {
    auto* file1 = form.findChild<QMenu*>(QStringLiteral("File1"));
    // The menu is found by its object name; without a File1 menu no entry is added.
    if (file1 == nullptr) return;
    auto* action = new QAction(QStringLiteral("&Logging and mapping programs..."), file1);
    action->setObjectName(QStringLiteral("UdpSettings"));
    file1->insertAction(&form.Exit1(), action);
    // The slot keeps references, so the settings must live as long as the form can trigger the
    // action. Each opening builds a new dialog, which therefore shows the current settings.
    QObject::connect(action, &QAction::triggered, &form, [&form, &settings] {
        UdpSettingsDialog dialog(settings, &form);
        dialog.exec();
    });
}

}  // namespace quellmark
