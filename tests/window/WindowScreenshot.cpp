// Renders the operator window on the offscreen platform as the station shows
// it after start-up in a configured station, and saves it as a PNG:
//   window_screenshot FILE [setup|full|panels] [--dark] [--size WxH]
// With "setup" the setup panel is open, as the Set Up command shows it; with
// "full" every text field holds more lines than it shows, scrolled to its end,
// to look at where the last line stands beside the Clear buttons; with
// "panels" the operating and contact panels are beside the designed controls,
// holding a few pings and messages. --dark renders under a dark palette,
// --size resizes the window first.
#include <QApplication>
#include <QCheckBox>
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
#include "station/window/ContactWiring.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtStationTimers.h"
#include "station/window/StationWiring.h"
#include "station/window/TForm1.h"
#include "station/window/WindowFit.h"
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

QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xe6, 0xe6, 0xe6);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, text);
    dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// What a few minutes of a timed contact leave in the panels.
void FillPanels(OperatingPanel& panel) {
    PeriodDisplay period;
    period.utc = "12:00:07";
    period.secondsLeft = 23;
    period.timed = true;
    period.armed = true;
    period.clockText = "clock +-0.005 s";
    panel.Timed().setChecked(true);
    panel.ShowPeriod(period);
    const double inputs[] = {-14.2, -9.8, -0.0};
    for (int i = 0; i < 3; ++i) {
        Ping ping;
        ping.start = UtcTime(std::chrono::sys_days(std::chrono::year{2026} / 12 / 16)) + std::chrono::hours(12) +
                     std::chrono::seconds(3 + 60 * i);
        ping.duration = std::chrono::milliseconds(372 + 186 * i);
        ping.peakDb = 6.5 + 3 * i;
        ping.text.Append(i == 1 ? "G4XYZ PA3ABC 26" : "CQ PA3ABC");
        ping.frameCount = i;
        ping.inputPeakDbfs = inputs[i];
        ping.inputClipped = i == 2;
        panel.AddPing(ping, {});
    }
    panel.ShowInputLevel({-31.5, -36.0, false});
}

}  // namespace

int main(int argc, char** argv) {
    // A screen large enough for any --size: the window is fitted to its
    // screen, and the offscreen platform's own is 800 x 600.
    QTemporaryDir screenDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = screenDir.filePath(QStringLiteral("screen.json"));
        QFile screen(config);
        if (screen.open(QIODevice::WriteOnly)) {
            screen.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 2560, "height": 1440,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screen.close();
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    QApplication app(argc, argv);
    bool withSetup = false, full = false, panels = false, dark = false;
    int width = 0, height = 0;
    bool usage = argc < 2;
    for (int i = 2; i < argc && !usage; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "setup") withSetup = true;
        else if (arg == "full") full = true;
        else if (arg == "panels") panels = true;
        else if (arg == "--dark") dark = true;
        else if (arg == "--size" && i + 1 < argc) usage = std::sscanf(argv[++i], "%dx%d", &width, &height) != 2;
        else usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: window_screenshot FILE.png [setup|full|panels] [--dark] [--size WxH]\n");
        return 2;
    }
    if (dark) QApplication::setPalette(DarkPalette());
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
    OperatingPanel* operating = panels ? &AddOperatingPanel(form) : nullptr;
    if (panels) AddContactPanel(form);
    form.show();
    if (panels) KeepPanelsUnclipped(form);
    if (width > 0) form.resize(width, height);
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "window_screenshot: the window did not become active\n");
        return 1;
    }
    DrawSample(views);
    QTest::keyClicks(&form.Memo(TextView::Memo4), QStringLiteral("cq cq de g4xyz"));
    if (withSetup) form.SetUp1().trigger();
    if (full) FillTextFields(form);
    if (operating) FillPanels(*operating);
    QTest::qWait(100);  // the panels follow a resize on their next events
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "window_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    station.Shutdown();
    return 0;
}
