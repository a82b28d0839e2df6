/*
 * Opens message boxes through QtMessageBoxes and compares them with what a ModalBoxWatcher
 * recorded. The watcher has to exist before the first box: each call returns only once its box is
 * closed, and the watcher's timer presses OK while the box is up. The records are therefore
 * complete, and in call order, when the last call returns.
 */
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "station/window/QtMessageBoxes.h"
#include "tests/window/ModalBoxWatcher.h"

namespace quellmark {
namespace {

TEST(MessageBoxTest, EachKindHasItsCaptionAndIcon) {
    ModalBoxWatcher watcher;
    QtMessageBoxes boxes;
    boxes.Warning("Cannot Open Audio Input Device", kCwCaption);
    boxes.Error("Cannot create file QUORTONE.INI");
    boxes.Information("Line one\nLine two", "Information");

    const struct {
        const char* title;
        const char* text;
        // The information box is expected without an icon, unlike the other two.
        QMessageBox::Icon icon;
    } expected[] = {
        {"Korvane CW Program", "Cannot Open Audio Input Device", QMessageBox::Warning},
        {"Error", "Cannot create file QUORTONE.INI", QMessageBox::Critical},
        {"Information", "Line one\nLine two", QMessageBox::NoIcon},
    };
    // An assertion rather than an expectation, since the loop below indexes three records.
    ASSERT_EQ(watcher.Shown().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].text);
        const ShownBox& shown = watcher.Shown()[i];
        EXPECT_EQ(shown.title, QString::fromLatin1(expected[i].title));
        EXPECT_EQ(shown.text, QString::fromLatin1(expected[i].text));
        EXPECT_EQ(shown.icon, expected[i].icon);
        EXPECT_FALSE(shown.hasParent);
        EXPECT_TRUE(shown.modal);
        EXPECT_EQ(shown.buttons, 1);
    }
}

TEST(MessageBoxTest, SilencedBoxesAreSkipped) {
    ModalBoxWatcher watcher;
    QtMessageBoxes boxes;
    // Should a box open all the same, the watcher would close and record it, so the test would
    // fail instead of hanging.
    boxes.Silence();
    boxes.Warning("Cannot Open Audio Output Device", kCwCaption);
    boxes.Error("error");
    EXPECT_TRUE(watcher.Shown().empty());
}

// The box has no owner, so the window system would leave no window active
// when it closes; the main window gets the activation back.
TEST(MessageBoxTest, MainWindowIsActiveAgainAfterABox) {
    QWidget mainWindow;
    mainWindow.show();
    // The window has to be active beforehand, or the last check would not show that the activation
    // came back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    ModalBoxWatcher watcher;
    QtMessageBoxes boxes(&mainWindow);
    boxes.Warning("Cannot Open Audio Input Device", kCwCaption);
    ASSERT_EQ(watcher.Shown().size(), 1u);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
}

}  // namespace
}  // namespace quellmark
