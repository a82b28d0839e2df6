/*
 * Shows the run notice at once and leaves the warning box to the form's FirstActivated signal. The
 * call must therefore come before the form emits it, or the box will not appear for that emission.
 */
#include "station/window/DeviceFallbackNotice.h"

#include <QMessageBox>
#include <QStringList>

#include "station/window/TForm1.h"

namespace quellmark {

void ShowDeviceFallbacks(TForm1& form, const std::vector<std::string>& sentences) {
    if (sentences.empty()) return;
    form.ShowRunNotice(QStringLiteral("saved sound device missing, default in use"));
    QStringList lines;
    for (const std::string& sentence : sentences) {
        QString line = QString::fromStdString(sentence);
        // The test for empty guards the access to the first character. "device x is missing"
        // becomes "Device x is missing." with the full stop added below.
        if (!line.isEmpty()) line[0] = line[0].toUpper();
        lines << line + QLatin1Char('.');
    }
    const QString text = lines.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\nA transmission keys the radio (CAT or serial PTT) while the tones go to "
                                        "the default output, which may be the computer's speakers: choose the "
                                        "radio's sound device in Radio... before transmitting.");
    // After the start-up sequence and its own boxes.
    QObject::connect(
        &form, &TForm1::FirstActivated, &form,
        [&form, text] {
            // Runs from the event loop after the signal has been delivered, when `sentences` may
            // be gone; hence the copy of the text.
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Sound device missing"), text, QMessageBox::Ok, &form);
            box.setTextFormat(Qt::PlainText);  // device names are no markup
            box.exec();
        },
        Qt::QueuedConnection);
}

}  // namespace quellmark
