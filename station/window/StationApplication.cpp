#include "station/window/StationApplication.h"

#include <clocale>

#include <exception>

namespace quellmark {

// The desktop file's name lets a dock or task bar match the window with the
// installed entry and show its icon.
StationApplication::StationApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // QApplication takes the whole locale from the environment; numbers the
    // station writes and reads (log, recording facts, ADIF, settings) keep a
    // point for the decimals whatever the desktop's language. Qt's own
    // number display goes by QLocale, which this leaves alone.
    std::setlocale(LC_NUMERIC, "C");
}

bool StationApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // Events may still arrive before the loop ends; the first message wins.
        if (!failed_) failureMessage_ = error.what();
    } catch (...) {
        if (!failed_) failureMessage_ = "Unknown error";
    }
    failed_ = true;
    exit(0);
    return false;
}

}  // namespace quellmark
