// Renders the operator window on the offscreen platform as the station shows
// it after start-up in a configured station, and saves it as a PNG:
//   window_screenshot FILE [setup|full]
// With "setup" the setup panel is open, as the Set Up command shows it; with
// "full" every text field holds more lines than it shows, scrolled to its end,
// to look at where the last line stands beside the Clear buttons.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QAction>
#include <cstdio>
#include <string_view>

#include "io/serial/SerialPtt.h"
#include "station/Station.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"
#include "tests/support/UnavailableDevices.h"

namespace {

using namespace quellmark;

// The screenshot shows the window, not the reports about missing devices.
class QuietBoxes : public MessageBoxes {
public:
    void Warning(std::string_view, std::string_view) override {}
    void Error(std::string_view) override {}
    void Information(std::string_view, std::string_view) override {}
};

// A little received signal so that the views are not empty.
void DrawSample(WindowViews& views) {
    for (int row = 0; row < kWaterfallHeight; ++row) {
        views.ScrollStrip(Strip::Image1);
        for (int x = 0; x < kWaterfallWidth; ++x) {
            const bool tone = x == 127 || x == 128 || x == 255 || x == 256 || x == 383 || x == 384;
            const int level = tone ? 40 : 200 + (x * 7 + row * 13) % 50;
            const auto grey = static_cast<Colour>(level);
            views.SetPixel(Strip::Image1, x, kWaterfallHeight - 1, grey | grey << 8 | grey << 16);
        }
    }
    views.InsertText(TextView::Memo1, "8G4XYZ DE8/1CQ CQ CQ DE9K2ABC  K5");
    views.InsertText(TextView::Memo2, "CQ CQ DE G4XYZ G4XYZ");
    views.SetIndicator(Indicator::Panel3, true);
    views.SetIndicator(Indicator::Panel2, true);
}

void FillTextFields(TForm1& form) {
    QStringList lines;
    // Long enough to wrap in every field.
    for (int line = 1; line <= 8; ++line) {
        lines << QStringLiteral("LINE%1 ").arg(line) + QStringLiteral("CQ DE G4XYZ ").repeated(7) + QStringLiteral("K");
    }
    for (TextView view : {TextView::Memo1, TextView::Memo2, TextView::Memo4, TextView::Memo5}) {
        QPlainTextEdit& field = form.Memo(view);
        field.setPlainText(lines.join(QLatin1Char('\n')));
        field.moveCursor(QTextCursor::End);
        field.ensureCursorVisible();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool withSetup = argc == 3 && std::string_view(argv[2]) == "setup";
    const bool full = argc == 3 && std::string_view(argv[2]) == "full";
    if (argc != 2 && !withSetup && !full) {
        std::fprintf(stderr, "usage: window_screenshot FILE.png [setup|full]\n");
        return 2;
    }
    QTemporaryDir workDir;
    QFile config(workDir.filePath(QStringLiteral("QUORTONE.INI")));
    if (!config.open(QIODevice::WriteOnly) || config.write("G4XYZ NONE") < 0) {
        std::fprintf(stderr, "window_screenshot: cannot prepare a working directory\n");
        return 1;
    }
    config.close();

    TForm1 form;
    WindowViews views(form);
    QtStationTimers timers(form);
    QuietBoxes boxes;
    StderrFaultReport faults;
    QtDesktop desktop(form);
    UnavailableAudioInput input;
    UnavailableAudioOutput output;
    UnavailableSerialLines serialLines;
    SerialPtt serial{serialLines};
    Station station(views, timers, boxes, faults, desktop, input, output, serial,
                    workDir.path().toStdString());
    WireStation(form, station, [&station] { station.Button1Click(); });
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "window_screenshot: the window did not become active\n");
        return 1;
    }
    DrawSample(views);
    QTest::keyClicks(&form.Memo(TextView::Memo4), QStringLiteral("cq cq de g4xyz"));
    if (withSetup) form.SetUp1().trigger();
    if (full) FillTextFields(form);
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "window_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    station.Shutdown();
    return 0;
}
