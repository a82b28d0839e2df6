/*
 * Hands a local help page to the desktop and asks the main window to close, which its close event
 * may still refuse.
 */
#include "station/window/QtDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace quellmark {

bool QtDesktop::OpenHelpPage(const std::string& path) {
    const QFileInfo page(QString::fromStdString(path));
    // A missing page is reported here, before any launcher is asked.
    if (!page.exists()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page.absoluteFilePath()));
}

void QtDesktop::CloseMainWindow() { mainWindow_.close(); }

}  // namespace quellmark
