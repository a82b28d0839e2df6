#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeWidget>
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
#include "tests/window/WindowStation.h"

namespace quellmark {
namespace {

// Where each designed control stands in the client area.
std::map<QString, QRect> DesignedPlaces(TForm1& form, const QWidget& operating, const QWidget& contact) {
    std::map<QString, QRect> places;
    for (QWidget* child : form.ClientArea().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Not the panels' columns, which lie beneath them.
        if (child != &operating && child != &contact && qobject_cast<QSplitter*>(child) == nullptr)
            places[child->objectName()] = child->geometry();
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

// The window with both panels, as the program shows it: its minimum kept
// from the panels'.
struct PanelledWindow {
    bool Shown() {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return false;
        KeepPanelsUnclipped(form);
        return true;
    }
    TForm1 form;
    OperatingPanel& operating = AddOperatingPanel(form);
    ContactPanel& contact = AddContactPanel(form);
};

TEST(WindowSizes, NothingInThePanelsIsClippedAndTheDesignedControlsStayPut) {
    PanelledWindow window;
    ASSERT_TRUE(window.Shown());
    TForm1& form = window.form;
    OperatingPanel& operating = window.operating;
    ContactPanel& contact = window.contact;
    const std::map<QString, QRect> designed = DesignedPlaces(form, operating, contact);
    ASSERT_GT(designed.size(), 30u);
    int widest = 0;
    for (const auto& [name, place] : designed) widest = std::max(widest, place.right() + 1);
    // The panel's longest texts, shown after start-up: the minimum follows.
    PeriodDisplay display;
    display.utc = "12:00:07";
    display.timed = true;
    display.armed = true;
    display.secondsLeft = 23;
    display.clockGrade = ClockGrade::Poor;
    display.clockText = "clock not synchronised";
    operating.ShowPeriod(display);
    QTest::qWait(20);  // the layouts' requests travel up a level per event
    // The least the panels need: the timed periods' row beside the designed
    // controls, the contact panel below them.
    const QSize least = form.minimumSizeHint();
    EXPECT_GT(least.width(), 800);
    EXPECT_GT(least.height(), 500);
    for (const QSize asked : {QSize(700, 450), QSize(1600, 1000), QSize(2560, 1440)}) {
        SCOPED_TRACE(asked.width());
        form.resize(asked);
        QApplication::processEvents();
        EXPECT_EQ(form.size(), asked.expandedTo(least));
        EXPECT_EQ(Clipped(form.ClientArea(), operating), std::vector<std::string>{});
        EXPECT_EQ(Clipped(form.ClientArea(), contact), std::vector<std::string>{});
        EXPECT_EQ(DesignedPlaces(form, operating, contact), designed);
        EXPECT_GE(operating.mapTo(&form.ClientArea(), QPoint(0, 0)).x(), widest) << "the panel covers the designed controls";
        // The lists' texts start in view, with room to read.
        for (const QTreeWidget* list : {&operating.MessageList(), &operating.PingList()}) {
            const QHeaderView& header = *list->header();
            EXPECT_LT(header.sectionPosition(header.count() - 1), list->viewport()->width() - 100)
                << list->objectName().toStdString();
        }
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

// Run by the scaled test alone (a 1600 x 1000 screen at scale factor 1.5):
// the window with its panels opens inside the screen's free area, nothing in
// the panels is clipped and the designed controls stand where a window
// without panels has them.
TEST(ScaledScreen, TheWindowFitsAndNothingIsClipped) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 1.5);
    ASSERT_NEAR(screen->geometry().width() * 1.5, 1600, 1.5);
    ASSERT_NEAR(screen->geometry().height() * 1.5, 1000, 1.5);
    TForm1 plain;
    const std::map<QString, QRect> designed = DesignedPlaces(plain, plain, plain);
    ASSERT_GT(designed.size(), 30u);

    PanelledWindow window;
    ASSERT_TRUE(window.Shown());
    TForm1& form = window.form;
    OperatingPanel& operating = window.operating;
    ContactPanel& contact = window.contact;
    QApplication::processEvents();
    const QRect room = screen->availableGeometry();
    EXPECT_TRUE(room.contains(form.frameGeometry()))
        << form.frameGeometry().width() << " x " << form.frameGeometry().height() << " on " << room.width() << " x "
        << room.height() << " (least " << form.minimumSize().width() << " x " << form.minimumSize().height() << ")";
    EXPECT_EQ(Clipped(form.ClientArea(), operating), std::vector<std::string>{});
    EXPECT_EQ(Clipped(form.ClientArea(), contact), std::vector<std::string>{});
    EXPECT_EQ(DesignedPlaces(form, operating, contact), designed);
}

// The lists' splitter and the columns' are kept in the settings file and
// restored at the next start.
TEST(WindowSizes, TheSplittersAreKeptBetweenStarts) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("quellmark.conf")).toStdString();
    const auto start = [&path, &dir](const std::function<void(QSplitter&, QSplitter&, SettingsFile&)>& use) {
        SettingsFile settings(path, [](const std::string&) {});
        settings.Load();
        fakes::FakeClock clock{fakes::Utc(12, 0, 7.0)};
        testing::WindowStation<> window;  // the station's own folder; the settings stay in `dir`
        TForm1& form = window.form;
        Station& station = window.station;
        WindowViews& views = window.views;
        StationLog log{dir.filePath(QStringLiteral("quellmark.log")).toStdString(), [](const std::string&) {}};
        OperatingPanel& panel = AddOperatingPanel(form);
        AddContactPanel(form);
        OperatingLoop loop(station, views, panel, clock, log, "", OperatingChoices{});
        WireOperating(form, panel, loop, settings, "", [](const std::string&) {});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        KeepPanelsUnclipped(form);
        form.resize(1400, 800);
        QApplication::processEvents();
        auto* lists = panel.findChild<QSplitter*>(QStringLiteral("ListSplitter"));
        auto* columns = form.ClientArea().findChild<QSplitter*>(QStringLiteral("PanelColumns"));
        ASSERT_NE(lists, nullptr);
        ASSERT_NE(columns, nullptr);
        use(*lists, *columns, settings);
        station.Shutdown();
    };
    QList<int> listsLeft, columnsLeft;
    start([&](QSplitter& lists, QSplitter& columns, SettingsFile&) {
        const QList<int> first = lists.sizes();
        ASSERT_EQ(first.size(), 3);
        lists.setSizes({300, 100, first[0] + first[1] + first[2] - 400});
        listsLeft = lists.sizes();
        Q_EMIT lists.splitterMoved(300, 1);
        const QList<int> across = columns.sizes();
        ASSERT_EQ(across.size(), 2);
        columns.setSizes({across[0] + 150, across[1] - 150});
        columnsLeft = columns.sizes();
        EXPECT_EQ(columnsLeft[0], across[0] + 150);
        Q_EMIT columns.splitterMoved(across[0] + 150, 1);
        QTest::qWait(700);
    });
    ASSERT_EQ(listsLeft.size(), 3);
    start([&](QSplitter& lists, QSplitter& columns, SettingsFile& settings) {
        EXPECT_NE(settings.Get(settings::kListSizes), "");
        EXPECT_NE(settings.Get(settings::kColumnSizes), "");
        EXPECT_EQ(lists.sizes(), listsLeft);
        EXPECT_EQ(columns.sizes(), columnsLeft);
    });
}

// The left column never gets narrower than the designed controls: the right
// one cannot be dragged over them.
TEST(WindowSizes, TheRightColumnNeverCoversTheDesignedControls) {
    PanelledWindow window;
    ASSERT_TRUE(window.Shown());
    TForm1& form = window.form;
    OperatingPanel& operating = window.operating;
    ContactPanel& contact = window.contact;
    auto* columns = form.ClientArea().findChild<QSplitter*>(QStringLiteral("PanelColumns"));
    ASSERT_NE(columns, nullptr);
    int widest = 0;
    for (const auto& [name, place] : DesignedPlaces(form, operating, contact)) widest = std::max(widest, place.right() + 1);
    for (const QSize asked : {QSize(1400, 800), QSize(700, 450)}) {
        form.resize(asked);
        QApplication::processEvents();
        columns->setSizes({100, 1300});
        QApplication::processEvents();
        SCOPED_TRACE(form.width());
        EXPECT_GE(operating.mapTo(&form.ClientArea(), QPoint(0, 0)).x(), widest);
        EXPECT_GE(contact.width(), widest);
    }
}

}  // namespace
}  // namespace quellmark
