/*
 * Explains a missing display in the program's own words. One check looks at the environment and
 * gives a message if no display is named; the guard covers a display that is named but fails to
 * open, by replacing the toolkit's message handler while it lives.
 */
#include "program/DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "program/StationOptions.h"

namespace quellmark {
namespace {

constexpr const char* kHowToRun =
    "run it on a desktop, set DISPLAY to a running X server (e.g. DISPLAY=:0), or set QT_QPA_PLATFORM=offscreen "
    "to run without showing the window";

// Unset and empty variables both give an empty string; the null from getenv must not reach the
// string constructor.
std::string Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr ? std::string() : std::string(value);
}

void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The toolkit's own fatal text advises reinstalling, which never helps
    // here: it is replaced, and the warnings that name the cause are kept.
    if (type != QtFatalMsg) {
        std::fputs(qPrintable(qFormatLogMessage(type, context, text) + QLatin1Char('\n')), stderr);
        return;
    }
    std::string named;
    // Lists just the variables that are set, for example DISPLAY=:9, QT_QPA_PLATFORM=xcb.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const std::string value = Named(variable);
        if (!value.empty()) named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
    }
    std::fprintf(stderr, "quellmark: no display found: the display named by %s cannot be opened; %s\n",
                 named.empty() ? "the environment" : named.c_str(), kHowToRun);
    // _Exit flushes no streams and runs no destructors, so pending output is written here.
    // Returning instead would let Qt abort.
    std::fflush(nullptr);
    std::_Exit(kBadStartExitStatus);
}

}  // namespace

std::string MissingDisplayMessage() {
    if (!Named("DISPLAY").empty() || !Named("WAYLAND_DISPLAY").empty() || !Named("QT_QPA_PLATFORM").empty()) return {};
    return std::string("quellmark: no display found (DISPLAY and WAYLAND_DISPLAY are not set): ") + kHowToRun;
}

// Create it before the application object, whose constructor loads the platform plugin.
DisplayFailureGuard::DisplayFailureGuard() { qInstallMessageHandler(OnToolkitMessage); }

// Null brings back Qt's default handler, not one installed before the guard.
DisplayFailureGuard::~DisplayFailureGuard() { qInstallMessageHandler(nullptr); }

}  // namespace quellmark
