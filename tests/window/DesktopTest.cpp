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

TEST(DesktopTest, OpensAnExistingPageWithTheViewer) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("quellmark5.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();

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
    const QString page = dir.filePath(QStringLiteral("quellmark5.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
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
