#include "program/DiagnosticHooks.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "program/StationOptions.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

void PrintValidatedLines(TForm1& form) {
    QPlainTextEdit& memo2 = form.Memo(TextView::Memo2);
    // The view is cleared before each new line goes in; only the lines count.
    QObject::connect(&memo2, &QPlainTextEdit::textChanged, &form, [&memo2] {
        const QString text = memo2.toPlainText();
        if (text.isEmpty()) return;
        std::fprintf(stdout, "%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
}

void TransmitAfterStartup(TForm1& form, const QString& text) {
    // Connected after the station's own start-up handler, so it runs once the
    // start-up sequence is over; queued so that the station has returned.
    QObject::connect(
        &form, &TForm1::FirstActivated, &form,
        [&form, text] {
            form.Memo(TextView::Memo4).insertPlainText(text);
            form.Button1().click();
        },
        Qt::QueuedConnection);
}

}  // namespace

void InstallDiagnosticHooks(const StationOptions& options, TForm1& form, QtMessageBoxes& boxes) {
    if (options.printValidated) PrintValidatedLines(form);
    if (!options.transmitText.empty()) TransmitAfterStartup(form, QString::fromStdString(options.transmitText));
    if (options.failAfterSeconds > 0) {
        QTimer::singleShot(static_cast<int>(options.failAfterSeconds * 1000.0), &form,
                           [] { throw std::runtime_error("failure requested with --fail-after"); });
    }
    if (options.exitAfterSeconds > 0) {
        const QString screenshot = QString::fromStdString(options.screenshotFile);
        QTimer::singleShot(static_cast<int>(options.exitAfterSeconds * 1000.0), &form, [&form, &boxes, screenshot] {
            if (!screenshot.isEmpty() && !form.grab().save(screenshot)) {
                std::fprintf(stderr, "quellmark: cannot write the screenshot %s\n", screenshot.toUtf8().constData());
            }
            // A box still open (at start-up, say) runs an event loop of its
            // own that closing the window does not end: every loop is ended.
            boxes.Silence();
            form.close();
            QCoreApplication::exit(0);
        });
    }
}

}  // namespace quellmark
