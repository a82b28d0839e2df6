#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include "station/window/QtDesktop.h"
#include "tests/window/PageViewer.h"

namespace quellmark {
namespace {

// Writes a help page into `dir`; its path, or an empty string when it could not be written.
QString WritePage(const QTemporaryDir& dir) {
    const QString page = dir.filePath(QStringLiteral("quellmark5.htm"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write("<html></html>") < 0) return {};
    return page;
}

TEST(DesktopTest, OpensAnExistingPageWithTheViewer) {
    QTemporaryDir dir;
    const QString page = WritePage(dir);
    ASSERT_FALSE(page.isEmpty());

    PageViewer viewer;
    QWidget window;
    QtDesktop desktop(window);
    EXPECT_TRUE(desktop.OpenHelpPage(page.toStdString()));
    ASSERT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(viewer.opened[0], QUrl::fromLocalFile(page));
}

TEST(DesktopTest, MissingPageOpensNothing) {
    QTemporaryDir dir;
    PageViewer viewer;
    QWidget window;
    QtDesktop desktop(window);
    EXPECT_FALSE(desktop.OpenHelpPage(dir.filePath(QStringLiteral("quellmark5.htm")).toStdString()));
    EXPECT_TRUE(viewer.opened.isEmpty());
}

// A desktop with no launcher: no viewer handler, and nothing on the search
// path that could open a page (xdg-open, a browser).
TEST(DesktopTest, WithoutALauncherThePageIsReportedAsNotOpened) {
    QTemporaryDir dir;
    QTemporaryDir emptyPath;
    const QString page = WritePage(dir);
    ASSERT_FALSE(page.isEmpty());
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    qunsetenv("BROWSER");
    QWidget window;
    QtDesktop desktop(window);
    const bool opened = desktop.OpenHelpPage(page.toStdString());
    qputenv("PATH", path);
    if (!browser.isNull()) qputenv("BROWSER", browser);
    EXPECT_FALSE(opened);
}

TEST(DesktopTest, CloseMainWindowClosesIt) {
    QWidget window;
    window.show();
    QtDesktop desktop(window);
    desktop.CloseMainWindow();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace quellmark
