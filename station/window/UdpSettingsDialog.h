#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace quellmark {

class SettingsFile;

// File > Logging and mapping programs...: whether the station speaks the
// loggers' UDP protocol, and to which address, port and multicast TTL. Kept
// in quellmark.conf; it takes effect at the next start (--udp for one run).
class UdpSettingsDialog : public QDialog {
public:
    UdpSettingsDialog(SettingsFile& settings, QWidget* parent);
    void accept() override;

    QCheckBox& Enabled() const { return *enabled_; }
    QLineEdit& Host() const { return *host_; }
    QSpinBox& Port() const { return *port_; }
    QSpinBox& Ttl() const { return *ttl_; }

private:
    SettingsFile& settings_;
    QCheckBox* enabled_ = nullptr;
    QLineEdit* host_ = nullptr;
    QSpinBox* port_ = nullptr;
    QSpinBox* ttl_ = nullptr;
};

// Adds the dialog to the File menu, before Exit.
void AddUdpSettings(class TForm1& form, SettingsFile& settings);

}  // namespace quellmark
