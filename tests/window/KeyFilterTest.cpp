/*
 * Sends real key and mouse events to a QPlainTextEdit and checks what the KeyFilter and
 * DoubleClickFilter handlers received and what the field shows afterwards. The fixture's handler
 * records each key in seen before it returns the replacement, so a test can tell a key that was
 * dropped from one that never reached the handler.
 */
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "station/window/KeyFilter.h"

namespace quellmark {
namespace {

// A handler of the station's kind: upper-cases letters, drops Enter and
// turns '#' into a line break; it records what reached it.
class KeyFilterTest : public ::testing::Test {
protected:
    KeyFilterTest() {
        new KeyFilter(field, [this](char key) {
            seen.push_back(key);
            // A returned '\0' inserts nothing, which is why the Enter test still reads "AB" after
            // three Enters.
            if (key == '\r') return '\0';
            if (key == '#') return '\r';
            // The cast is needed because key - 'a' + 'A' is an int: the return type is deduced,
            // and every return must give a char.
            return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
        });
        field.show();
        field.setFocus();
    }

    QPlainTextEdit field;
    std::vector<char> seen;
};

TEST_F(KeyFilterTest, TypedKeysGoThroughTheHandler) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"abc", "ABC"}, {"Ab1 ,.?", "AB1 ,.?"}, {"x#y", "X\nY"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field.clear();
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.toPlainText(), QString::fromLatin1(c.shown));
    }
}

TEST_F(KeyFilterTest, EnterReachesTheHandlerAsCarriageReturn) {
    QTest::keyClicks(&field, QStringLiteral("ab"));
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        seen.clear();
        QTest::keyClick(&field, enter);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], '\r');
    }
    // Without the filter, Shift+Enter would make QPlainTextEdit insert a line separator, and the
    // text would no longer be "AB".
    QTest::keyClick(&field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(field.toPlainText(), QStringLiteral("AB"));
}

TEST_F(KeyFilterTest, EditingKeysAndShortcutsAreNotFiltered) {
    QTest::keyClicks(&field, QStringLiteral("abc"));
    // Forgets the typed "abc", so that anything in seen afterwards comes from the editing keys.
    seen.clear();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);  // select all
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field.toPlainText(), QStringLiteral("AB"));
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("AB"));
}

TEST_F(KeyFilterTest, TypingReplacesTheSelection) {
    field.setPlainText(QStringLiteral("HELLO"));
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("q"));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Q"));
}

TEST(DoubleClickFilterTest, DoubleClickCallsTheHandler) {
    QPlainTextEdit field;
    int calls = 0;
    new DoubleClickFilter(field, [&calls] { ++calls; });
    field.show();
    // The events go to the viewport, since that is the widget of a text edit that receives the
    // mouse.
    QTest::mouseDClick(field.viewport(), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    QTest::mouseClick(field.viewport(), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quellmark
