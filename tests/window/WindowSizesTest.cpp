#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "io/serial/SerialPtt.h"
#include "station/OperatingLoop.h"
#include "station/SettingsFile.h"
#include "station/Station.h"
#include "station/StationSettingKeys.h"
#include "station/operating/StationLog.h"
#include "station/window/ContactPanel.h"
#include "station/window/ContactWiring.h"
#include "station/window/OperatingPanel.h"
#include "station/window/OperatingWiring.h"
#include "station/window/QtDesktop.h"
#include "station/window/QtMessageBoxes.h"
#include "station/window/QtStationTimers.h"
#include "station/window/TForm1.h"
#include "station/window/WindowFit.h"
#include "station/window/WindowViews.h"
#include "tests/operating/FakeClock.h"
#include "tests/support/UnavailableDevices.h"

namespace quellmark {
namespace {

// Where each designed control stands in the client area.
std::map<QString, QRect> DesignedPlaces(TForm1& form, const QWidget& operating, const QWidget& contact) {
    std::map<QString, QRect> places;
    for (QWidget* child : form.ClientArea().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != &operating && child != &contact) places[child->objectName()] = child->geometry();
    }
    return places;
}

// A text that is cut short: a label, button or choice narrower than its text
// needs, or reaching past the client area.
std::vector<std::string> Clipped(QWidget& client, QWidget& panel) {
    std::vector<std::string> clipped;
    const QRect area = client.rect();
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&client)) continue;
        const bool text = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                          qobject_cast<QComboBox*>(widget);
        if (!text) continue;
        const auto* label = qobject_cast<QLabel*>(widget);
        const QRect place(widget->mapTo(&client, QPoint(0, 0)), widget->size());
        const bool narrow = !(label && label->wordWrap()) && widget->width() < widget->minimumSizeHint().width();
        if (narrow || !area.contains(place)) {
            clipped.push_back(widget->objectName().toStdString() + " " + widget->metaObject()->className());
        }
    }
    return clipped;
}

TEST(WindowSizes, NothingInThePanelsIsClippedAndTheDesignedControlsStayPut) {
    TForm1 form;
    OperatingPanel& operating = AddOperatingPanel(form);
    ContactPanel& contact = AddContactPanel(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    KeepPanelsUnclipped(form);
    const std::map<QString, QRect> designed = DesignedPlaces(form, operating, contact);
    ASSERT_GT(designed.size(), 30u);
    // The least the panels need: the timed periods' row beside the designed
    // controls, the contact panel below them.
    const QSize least = form.minimumSizeHint();
    EXPECT_GT(least.width(), 1000);
    EXPECT_GT(least.height(), 500);
    for (const QSize asked : {QSize(700, 450), QSize(1600, 1000), QSize(2560, 1440)}) {
        SCOPED_TRACE(asked.width());
        form.resize(asked);
        QApplication::processEvents();
        EXPECT_EQ(form.size(), asked.expandedTo(least));
        EXPECT_EQ(Clipped(form.ClientArea(), operating), std::vector<std::string>{});
        EXPECT_EQ(Clipped(form.ClientArea(), contact), std::vector<std::string>{});
        EXPECT_EQ(DesignedPlaces(form, operating, contact), designed);
    }
}

// A window larger than the screen it opens on (a small screen, a large scale
// factor) is fitted into the screen's free area instead of running off it.
TEST(WindowSizes, AWindowLargerThanItsScreenIsFittedIntoIt) {
    TForm1 form;
    const QRect room = form.screen()->availableGeometry();
    form.SetOuterSize(room.width() + 300, room.height() + 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(room.contains(form.frameGeometry())) << form.frameGeometry().width() << " x "
                                                     << form.frameGeometry().height();
    // The designed window fits and keeps its designed place.
    TForm1 designed;
    designed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designed));
    EXPECT_EQ(designed.size(), QSize(TForm1::kOuterWidth, TForm1::kOuterHeight) -
                                   (designed.frameGeometry().size() - designed.geometry().size()));
}

// The lists' splitter is kept in the settings file and restored at the next
// start.
TEST(WindowSizes, TheListsSplitterIsKeptBetweenStarts) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("quellmark.conf")).toStdString();
    const auto start = [&path, &dir](const std::function<void(QSplitter&, SettingsFile&)>& use) {
        SettingsFile settings(path, [](const std::string&) {});
        settings.Load();
        fakes::FakeClock clock{fakes::Utc(12, 0, 7.0)};
        TForm1 form;
        WindowViews views{form};
        QtStationTimers timers{form};
        QtMessageBoxes boxes{&form};
        StderrFaultReport faults;
        QtDesktop desktop{form};
        UnavailableAudioInput input;
        SilentAudioOutput output;
        UnavailableSerialLines serialLines;
        SerialPtt serial{serialLines};
        Station station{views, timers, boxes, faults, desktop, input, output, serial, dir.path().toStdString()};
        StationLog log{dir.filePath(QStringLiteral("quellmark.log")).toStdString(), [](const std::string&) {}};
        OperatingPanel& panel = AddOperatingPanel(form);
        OperatingLoop loop(station, views, panel, clock, log, "", OperatingChoices{});
        WireOperating(form, panel, loop, settings, "", [](const std::string&) {});
        form.resize(1200, 800);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* splitter = panel.findChild<QSplitter*>(QStringLiteral("ListSplitter"));
        ASSERT_NE(splitter, nullptr);
        use(*splitter, settings);
        station.Shutdown();
    };
    QList<int> left;
    start([&left](QSplitter& splitter, SettingsFile&) {
        const QList<int> first = splitter.sizes();
        ASSERT_EQ(first.size(), 3);
        splitter.setSizes({300, 100, first[0] + first[1] + first[2] - 400});
        left = splitter.sizes();
        Q_EMIT splitter.splitterMoved(300, 1);
        QTest::qWait(700);
    });
    ASSERT_EQ(left.size(), 3);
    start([&left](QSplitter& splitter, SettingsFile& settings) {
        EXPECT_NE(settings.Get(settings::kListSizes), "");
        EXPECT_EQ(splitter.sizes(), left);
    });
}

}  // namespace
}  // namespace quellmark
