// Long received text is kept in short blocks of the field; the cuts between
// them never show in the text the station reads, counts, inserts into or
// copies.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <string>

#include "station/window/SoftBreaks.h"
#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"

namespace quellmark {
namespace {

// The text with `removed` characters at `at` replaced by `inserted`.
std::string Spliced(const std::string& text, std::size_t at, std::size_t removed,
                    const std::string& inserted) {
    return text.substr(0, at) + inserted + text.substr(at + removed);
}

class LongTextTest : public ::testing::Test {
protected:
    QPlainTextEdit& Field(TextView view = TextView::Memo1) { return form.Memo(view); }

    // Received text: words, then a long run without any space.
    static std::string Received(std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const bool words = i < length / 2;
            text += words && i % 7 == 6 ? ' ' : static_cast<char>('A' + i % 26);
        }
        return text;
    }

    void InsertOneByOne(TextView view, const std::string& text) {
        for (char c : text) views.InsertText(view, std::string_view(&c, 1));
    }

    int LongestBlock(TextView view = TextView::Memo1) {
        int longest = 0;
        for (QTextBlock b = Field(view).document()->begin(); b.isValid(); b = b.next()) {
            longest = std::max(longest, b.length() - 1);
        }
        return longest;
    }

    // The end of the first block, which ends at a cut: a document position.
    int FirstCut(TextView view = TextView::Memo1) {
        const QTextBlock first = Field(view).document()->begin();
        EXPECT_TRUE(EndsSoftly(first));
        return first.position() + first.length() - 1;
    }

    void SelectDocument(TextView view, int anchor, int caret) {
        QTextCursor cursor = Field(view).textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        Field(view).setTextCursor(cursor);
    }

    TForm1 form;
    WindowViews views{form};
};

TEST_F(LongTextTest, FiftyThousandCharactersOneAtATime) {
    const std::string text = Received(50000);
    InsertOneByOne(TextView::Memo1, text);
    EXPECT_EQ(views.Text(TextView::Memo1), text);
    EXPECT_EQ(views.TextLength(TextView::Memo1), 50000u);
    EXPECT_GT(Field().document()->blockCount(), 100);
    EXPECT_LE(LongestBlock(), 200);
    EXPECT_TRUE(Field().textCursor().atEnd());
    EXPECT_FALSE(Field().textCursor().hasSelection());
}

TEST_F(LongTextTest, InsertionAtTheCaretCrossesCuts) {
    const std::string start = Received(1000);
    const std::size_t positions[] = {0, 1, 150, 159, 160, 161, 499, 500, 999, 1000};
    for (std::size_t position : positions) {
        SCOPED_TRACE(position);
        views.ClearText(TextView::Memo1);
        InsertOneByOne(TextView::Memo1, start);
        ASSERT_GT(Field().document()->blockCount(), 4);
        views.MoveCaret(TextView::Memo1, position);
        views.InsertText(TextView::Memo1, "xy");
        views.InsertText(TextView::Memo1, "z");  // the caret stayed after "xy"
        const std::string expected = Spliced(start, position, 0, "xyz");
        EXPECT_EQ(views.Text(TextView::Memo1), expected);
        EXPECT_EQ(views.TextLength(TextView::Memo1), expected.size());
    }
}

TEST_F(LongTextTest, PositionsAfterALineBreakStillCountItTwice) {
    const std::string line = Received(400);
    InsertOneByOne(TextView::Memo1, line);
    views.InsertText(TextView::Memo1, "\r\n");
    InsertOneByOne(TextView::Memo1, line);
    const std::size_t position = line.size() + 2 + 300;  // beyond a cut of the second line
    views.MoveCaret(TextView::Memo1, position);
    views.InsertText(TextView::Memo1, "#");
    const std::string expected = Spliced(line + "\r\n" + line, position, 0, "#");
    EXPECT_EQ(views.Text(TextView::Memo1), expected);
}

TEST_F(LongTextTest, SelectionAcrossACutIsReadAndReplaced) {
    const std::string start = Received(600);
    InsertOneByOne(TextView::Memo1, start);
    const int cut = FirstCut();  // text positions before it equal document positions
    SelectDocument(TextView::Memo1, cut - 3, cut + 1 + 3);
    EXPECT_EQ(views.SelectedText(TextView::Memo1), start.substr(cut - 3, 6));
    views.InsertText(TextView::Memo1, "Q");
    const std::string expected = Spliced(start, cut - 3, 6, "Q");
    EXPECT_EQ(views.Text(TextView::Memo1), expected);
    EXPECT_EQ(views.TextLength(TextView::Memo1), expected.size());
    // A selection ending at a cut reads without it as well.
    views.SelectAll(TextView::Memo1);
    EXPECT_EQ(views.SelectedText(TextView::Memo1), expected);
}

TEST_F(LongTextTest, LineBreaksInsertedOrTypedStayLineBreaks) {
    const std::string start = Received(600);
    InsertOneByOne(TextView::Memo4, start);
    // Inserted by the station in the middle of a cut-up line.
    views.MoveCaret(TextView::Memo4, 300);
    views.InsertText(TextView::Memo4, "\r\n");
    std::string expected = Spliced(start, 300, 0, "\r\n");
    EXPECT_EQ(views.Text(TextView::Memo4), expected);
    // Typed by the operator inside a block that ends at a cut.
    views.MoveCaret(TextView::Memo4, 10);
    QTest::keyClick(&Field(TextView::Memo4), Qt::Key_Return);
    expected = Spliced(expected, 10, 0, "\r\n");
    EXPECT_EQ(views.Text(TextView::Memo4), expected);
    EXPECT_EQ(views.TextLength(TextView::Memo4), expected.size());
    // Pasted text with a line break, long enough to be cut once the edit is over.
    const std::string pasted = Received(700);
    QApplication::clipboard()->setText(QString::fromLatin1(("\n" + pasted + "\n").c_str()));
    views.MoveCaret(TextView::Memo4, views.TextLength(TextView::Memo4));
    views.PasteClipboard(TextView::Memo4);
    QCoreApplication::processEvents();
    expected += "\r\n" + pasted + "\r\n";
    EXPECT_EQ(views.Text(TextView::Memo4), expected);
    EXPECT_LE(LongestBlock(TextView::Memo4), 200);
    EXPECT_TRUE(Field(TextView::Memo4).textCursor().atEnd());
}

TEST_F(LongTextTest, CopyAndCutLeaveCutsOutOfTheClipboard) {
    const std::string start = Received(600);
    InsertOneByOne(TextView::Memo4, start);
    const int cut = FirstCut(TextView::Memo4);
    const QString around = QString::fromLatin1(start.substr(cut - 3, 6).c_str());

    QApplication::clipboard()->setText(QStringLiteral("old"));
    SelectDocument(TextView::Memo4, cut - 3, cut + 4);
    views.CopySelectionToClipboard(TextView::Memo4);
    EXPECT_EQ(QApplication::clipboard()->text(), around);

    QApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::keyClick(&Field(TextView::Memo4), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), around);

    QTest::keyClick(&Field(TextView::Memo4), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), around);
    const std::string expected = Spliced(start, cut - 3, 6, "");
    EXPECT_EQ(views.Text(TextView::Memo4), expected);

    // A real line break in the selection is copied as one.
    views.ClearText(TextView::Memo4);
    views.InsertText(TextView::Memo4, "AB\r\nCD");
    views.SelectAll(TextView::Memo4);
    QTest::keyClick(&Field(TextView::Memo4), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("AB\nCD"));
}

TEST_F(LongTextTest, BackspaceAndDeleteAtACutRemoveACharacter) {
    const std::string start = Received(600);
    const struct {
        Qt::Key key;
        int offset;        // caret from the cut, in document positions
        int removedAt;     // text position of the removed character, from the cut
    } cases[] = {
        {Qt::Key_Backspace, 1, -1},  // at the start of the block after the cut
        {Qt::Key_Delete, 0, 0},      // at the end of the block before it
        {Qt::Key_Backspace, 0, -1},  // an ordinary Backspace before the cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        views.ClearText(TextView::Memo4);
        InsertOneByOne(TextView::Memo4, start);
        const int cut = FirstCut(TextView::Memo4);
        SelectDocument(TextView::Memo4, cut + c.offset, cut + c.offset);
        QTest::keyClick(&Field(TextView::Memo4), c.key);
        const std::string expected = Spliced(start, cut + c.removedAt, 1, "");
        EXPECT_EQ(views.Text(TextView::Memo4), expected);
    }
}

TEST_F(LongTextTest, ContextMenuCopyAndCutLeaveCutsOut) {
    const std::string start = Received(600);
    for (const char* name : {"edit-copy", "edit-cut"}) {
        SCOPED_TRACE(name);
        views.ClearText(TextView::Memo4);
        InsertOneByOne(TextView::Memo4, start);
        const int cut = FirstCut(TextView::Memo4);
        SelectDocument(TextView::Memo4, cut - 3, cut + 4);
        QApplication::clipboard()->setText(QStringLiteral("old"));
        QWidget* viewport = Field(TextView::Memo4).viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                viewport->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(viewport, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* action = nullptr;
        for (QAction* item : menu->actions()) {
            if (item->objectName() == QLatin1String(name)) action = item;
        }
        ASSERT_NE(action, nullptr);
        action->trigger();
        menu->close();
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QString::fromLatin1(start.substr(cut - 3, 6).c_str()));
        const bool cutAction = std::string_view(name) == "edit-cut";
        EXPECT_EQ(views.Text(TextView::Memo4), cutAction ? Spliced(start, cut - 3, 6, "") : start);
    }
}

// Removing a line break that follows a cut-up line joins the lines and adds
// no break elsewhere.
TEST_F(LongTextTest, RemovedLineBreakJoinsTheLines) {
    const std::string line = Received(400);
    InsertOneByOne(TextView::Memo4, line);
    views.InsertText(TextView::Memo4, "\r\nXYZ");
    views.MoveCaret(TextView::Memo4, line.size() + 2);
    QTest::keyClick(&Field(TextView::Memo4), Qt::Key_Backspace);
    EXPECT_EQ(views.Text(TextView::Memo4), line + "XYZ");
    EXPECT_EQ(views.TextLength(TextView::Memo4), line.size() + 3);
}

}  // namespace
}  // namespace quellmark
