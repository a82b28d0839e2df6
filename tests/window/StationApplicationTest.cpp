#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "station/window/StationApplication.h"

namespace quellmark {
namespace {

// An error thrown by a handler ends the event loop instead of unwinding
// through Qt, and its message is kept for the error box.
TEST(StationApplicationTest, ErrorEscapingAHandlerEndsTheLoopWithItsMessage) {
    auto* app = qobject_cast<StationApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    ASSERT_FALSE(app->Failed());
    QTimer::singleShot(0, [] { throw std::runtime_error("Cannot create file QUORTONE.INI"); });
    // Should the error be lost, this ends the loop instead and the checks fail.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(app->exec(), 0);
    EXPECT_TRUE(app->Failed());
    EXPECT_EQ(app->FailureMessage(), "Cannot create file QUORTONE.INI");
}

// Docks and task bars match the window with the installed desktop entry.
TEST(StationApplicationTest, NamesTheInstalledDesktopEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.quellmark.Quellmark"));
}

}  // namespace
}  // namespace quellmark
