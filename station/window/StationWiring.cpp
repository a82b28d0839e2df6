/*
 * Routes the window's signals to the station's member functions; only Button1 goes to a callback
 * supplied by the caller. The lambdas hold the station, and one of them the form, by reference, so
 * both must outlive any signal that can still arrive. Slots on one signal run in the order they
 * were connected, which BitBtn1 relies on. Nothing guards against wiring the same form twice: each
 * connected handler would then run twice per signal.
 */
#include "station/window/StationWiring.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "station/Station.h"
#include "station/window/KeyFilter.h"
#include "station/window/TForm1.h"

namespace quellmark {
namespace {

// The button doubles as the connection's context object, so the connection ends when the button is
// destroyed.
void OnClick(QPushButton& button, Station& station, void (Station::*handler)()) {
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&station, handler] { (station.*handler)(); });
}

void OnTrigger(QAction& action, Station& station, void (Station::*handler)()) {
    QObject::connect(&action, &QAction::triggered, &action,
                     [&station, handler] { (station.*handler)(); });
}

void OnTimeout(QTimer& timer, Station& station, void (Station::*handler)()) {
    QObject::connect(&timer, &QTimer::timeout, &timer, [&station, handler] { (station.*handler)(); });
}

// The handler's returned character goes back to the filter as the answer to the key.
void FilterKeys(QPlainTextEdit& field, Station& station, char (Station::*handler)(char)) {
    new KeyFilter(field, [&station, handler](char key) { return (station.*handler)(key); });
}

// "portable" for /home/op/portable/ as for /home/op/portable.
std::string FolderName(const std::string& folder) {
    // Works on the text alone, without touching the disk: "/home/op/x/../portable" becomes
    // "/home/op/portable".
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    // A trailing slash survives normalising and leaves the file name empty, so the parent of
    // "/home/op/portable/" supplies "portable". The root "/" still gives an empty name.
    if (!path.has_filename()) path = path.parent_path();
    return path.filename().string();
}

}  // namespace

void WireStation(TForm1& form, Station& station, std::function<void()> onTransmitButton) {
    // Must hold a callable: an empty function would throw at the click.
    QObject::connect(&form.Button1(), &QPushButton::clicked, &form.Button1(), std::move(onTransmitButton));
    OnClick(form.Button2(), station, &Station::Button2Click);
    OnClick(form.Button3(), station, &Station::Button3Click);
    OnClick(form.Button4(), station, &Station::Button4Click);
    OnClick(form.Button5(), station, &Station::Button5Click);
    OnClick(form.Button7(), station, &Station::Button7Click);
    OnClick(form.Button8(), station, &Station::Button8Click);
    OnClick(form.Button10(), station, &Station::Button10Click);
    OnClick(form.Button11(), station, &Station::Button11Click);
    OnClick(form.BitBtn1(), station, &Station::BitBtn1Click);
    OnClick(form.BitBtn2(), station, &Station::BitBtn2Click);

    OnTrigger(form.Exit1(), station, &Station::Exit1Click);
    OnTrigger(form.SetUp1(), station, &Station::SetUp1Click);
    OnTrigger(form.Help1(), station, &Station::Help1Click);
    OnTrigger(form.About1(), station, &Station::About1Click);

    // The form starts Timer1 and Timer3 in its constructor, so their ticks can reach the station
    // before the first activation; Timer2 is created stopped.
    OnTimeout(form.Timer(TimerId::Timer1), station, &Station::Timer1Timer);
    OnTimeout(form.Timer(TimerId::Timer2), station, &Station::Timer2Timer);
    OnTimeout(form.Timer(TimerId::Timer3), station, &Station::Timer3Timer);

    // The form set both sliders' starting positions before this point, so those values cause no
    // call here.
    QObject::connect(&form.TrackBar1(), &QSlider::valueChanged, &form,
                     [&station] { station.TrackBar1Change(); });
    QObject::connect(&form.TrackBar2(), &QSlider::valueChanged, &form,
                     [&station] { station.TrackBar2Change(); });

    FilterKeys(form.Memo(TextView::Memo3), station, &Station::Memo3KeyPress);
    FilterKeys(form.Memo(TextView::Memo4), station, &Station::Memo4KeyPress);
    FilterKeys(form.Memo(TextView::Memo6), station, &Station::Memo6KeyPress);
    new DoubleClickFilter(form.Memo(TextView::Memo6), [&station] { station.Memo6DblClick(); });

    // The callsign is read at start-up and may change with Set Up.
    const auto showStation = [&form, &station] {
        form.ShowStation(QString::fromStdString(std::string(station.Config().Callsign())),
                         QString::fromStdString(FolderName(station.WorkingDirectory())));
    };
    // The form emits this once. The title is filled in after FormActivate, so it shows the
    // callsign as that call leaves it.
    QObject::connect(&form, &TForm1::FirstActivated, &form, [&station, showStation] {
        station.FormActivate();
        showStation();
    });
    // Connected after BitBtn1Click above, so the title is rebuilt once that handler has run.
    QObject::connect(&form.BitBtn1(), &QPushButton::clicked, &form, showStation);
    // Whichever way the window closes, the transmitter is released first.
    QObject::connect(&form, &TForm1::Closing, &form, [&station] { station.Shutdown(); });
}

}  // namespace quellmark
