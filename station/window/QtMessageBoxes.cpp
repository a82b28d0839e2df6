#include "station/window/QtMessageBoxes.h"

#include <QMessageBox>
#include <QWidget>

namespace quellmark {
namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void QtMessageBoxes::Show(int icon, std::string_view text, std::string_view caption) const {
    if (silenced_) return;
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), FromView(caption), FromView(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // A box without owner leaves activation to the window system when it
    // closes; hand it back to the main window, with its focused field.
    if (mainWindow_ != nullptr && mainWindow_->isVisible()) mainWindow_->activateWindow();
}

void QtMessageBoxes::Warning(std::string_view text, std::string_view caption) {
    Show(QMessageBox::Warning, text, caption);
}

void QtMessageBoxes::Error(std::string_view text) {
    Show(QMessageBox::Critical, text, kErrorCaption);
}

void QtMessageBoxes::Information(std::string_view text, std::string_view caption) {
    Show(QMessageBox::NoIcon, text, caption);
}

}  // namespace quellmark
