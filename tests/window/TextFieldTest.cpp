/*
 * Checks how the engine's byte strings and positions turn into the window's text fields and back,
 * and how the other controls are set and read through the views. A test acts on one side, views or
 * form, and usually looks at the result on the other. The two sides count differently: Qt holds a
 * line break as one character, while the views report it as CR LF and count two. The form is shown
 * only where activation and focus matter.
 */
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"

namespace quellmark {
namespace {

// The window without a station: with no wiring, whatever changes here comes from the views or from
// the test itself.
class TextFieldTest : public ::testing::Test {
protected:
    void SetText(TextView view, const QString& text) { form.Memo(view).setPlainText(text); }
    // Sets the anchor at from and the caret at to, so from > to selects backwards and equal values
    // only place the caret. Positions are Qt's, with a line break counted as one.
    void Select(TextView view, int from, int to) {
        QTextCursor cursor = form.Memo(view).textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        form.Memo(view).setTextCursor(cursor);
    }
    int Caret(TextView view) { return form.Memo(view).textCursor().position(); }

    TForm1 form;
    WindowViews views{form};
};

// The caret must end just behind the inserted text with nothing selected. In ABCDEF, anchor 1 and
// caret 4 select BCD; inserting Z gives AZEF with the caret at 2, whichever way the selection was
// made.
TEST_F(TextFieldTest, InsertGoesInAtTheCaretAndReplacesTheSelection) {
    const struct {
        const char* start;
        int anchor, caret;
        const char* inserted;
        const char* result;
        int caretAfter;
    } cases[] = {
        {"", 0, 0, "K", "K", 1},
        {"ABCDEF", 6, 6, "G", "ABCDEFG", 7},
        {"ABCDEF", 3, 3, "xy", "ABCxyDEF", 5},    // caret in the middle
        {"ABCDEF", 1, 4, "Z", "AZEF", 2},         // selection replaced
        {"ABCDEF", 4, 1, "Z", "AZEF", 2},         // selected backwards
        {"ABCDEF", 0, 6, "", "", 0},              // empty text deletes the selection
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        SetText(TextView::Memo1, QString::fromLatin1(c.start));
        Select(TextView::Memo1, c.anchor, c.caret);
        views.InsertText(TextView::Memo1, c.inserted);
        EXPECT_EQ(views.Text(TextView::Memo1), c.result);
        EXPECT_EQ(Caret(TextView::Memo1), c.caretAfter);
        EXPECT_FALSE(form.Memo(TextView::Memo1).textCursor().hasSelection());
    }
}

TEST_F(TextFieldTest, InsertedTextStopsAtItsZeroByte) {
    // The length is given because a plain literal would already end at the zero byte on its way
    // into the string_view, and the insertion would never meet it.
    views.InsertText(TextView::Memo2, std::string_view("AB\0CD", 5));
    EXPECT_EQ(views.Text(TextView::Memo2), "AB");
}

// CR LF, a lone LF and a lone CR each become one break in the field and read back as CR LF. Two
// breaks therefore have a length of 4.
TEST_F(TextFieldTest, LineBreaksCountTwiceAndReadBackAsCrLf) {
    const struct {
        std::string_view inserted;
        const char* shown;
        const char* text;
    } cases[] = {
        {"A\r\nB", "A\nB", "A\r\nB"},
        {"A\nB", "A\nB", "A\r\nB"},
        {"A\rB", "A\nB", "A\r\nB"},
        {"\r\n\r\n", "\n\n", "\r\n\r\n"},
        {"AB", "AB", "AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The field is shared by all cases and InsertText adds to what is there.
        views.ClearText(TextView::Memo5);
        views.InsertText(TextView::Memo5, c.inserted);
        EXPECT_EQ(form.Memo(TextView::Memo5).toPlainText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(views.Text(TextView::Memo5), c.text);
        EXPECT_EQ(views.TextLength(TextView::Memo5), std::string(c.text).size());
    }
}

TEST_F(TextFieldTest, TextCrossesAsLatin1) {
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // escape.
    views.InsertText(TextView::Memo4, "\xC4" "B");  // A with diaeresis in Latin-1
    EXPECT_EQ(form.Memo(TextView::Memo4).toPlainText(), QString::fromUtf8("\xC3\x84" "B"));
    EXPECT_EQ(views.Text(TextView::Memo4), "\xC4" "B");
    // A character without a Latin-1 code reads back as one question mark, so text and length still
    // agree.
    SetText(TextView::Memo4, QString::fromUtf8("\xE2\x82\xAC"));  // euro sign: beyond Latin-1
    EXPECT_EQ(views.Text(TextView::Memo4), "?");
    EXPECT_EQ(views.TextLength(TextView::Memo4), 1u);
}

// Positions count a line break as two characters, as the text copy does.
TEST_F(TextFieldTest, MoveCaretCountsLineBreaksAsTwo) {
    SetText(TextView::Memo4, QStringLiteral("AB\nCD"));  // "AB\r\nCD": length 6
    const struct {
        std::size_t position;
        int caret;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 5}, {99, 5}};
    // Position 3 falls between CR and LF and lands behind the break, at Qt position 3, the same as
    // position 4. Position 5 is behind the C, at Qt position 4. Position 99 is past the end and
    // stops at 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // Starts from a selection, so the check below proves that moving the caret drops it.
        Select(TextView::Memo4, 0, 1);
        views.MoveCaret(TextView::Memo4, c.position);
        EXPECT_EQ(Caret(TextView::Memo4), c.caret);
        EXPECT_FALSE(form.Memo(TextView::Memo4).textCursor().hasSelection());
    }
    // At the end, as the transmit start does before it adds its spaces.
    views.MoveCaret(TextView::Memo4, views.TextLength(TextView::Memo4));
    views.InsertText(TextView::Memo4, "  ");
    EXPECT_EQ(views.Text(TextView::Memo4), "AB\r\nCD  ");
}

TEST_F(TextFieldTest, SelectAllAndSelectedText) {
    SetText(TextView::Memo4, QStringLiteral("CQ\nDE X"));
    views.SelectAll(TextView::Memo4);
    // Qt's own selected text marks a line break with U+2029, so the expected CR LF shows that the
    // views convert it.
    EXPECT_EQ(views.SelectedText(TextView::Memo4), "CQ\r\nDE X");
    // Qt positions 3 to 5, right after the break, cover DE.
    Select(TextView::Memo4, 3, 5);
    EXPECT_EQ(views.SelectedText(TextView::Memo4), "DE");
}

TEST_F(TextFieldTest, CopyAndPasteGoThroughTheClipboard) {
    // Known old content, so that the check after copying cannot pass on a leftover.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    SetText(TextView::Memo6, QStringLiteral("g4abc"));
    views.SelectAll(TextView::Memo6);
    views.CopySelectionToClipboard(TextView::Memo6);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("g4abc"));
    SetText(TextView::Memo4, QStringLiteral("AB"));
    views.MoveCaret(TextView::Memo4, 1);
    views.PasteClipboard(TextView::Memo4);
    // Pasted text keeps its case: only typed keys are filtered.
    EXPECT_EQ(views.Text(TextView::Memo4), "Ag4abcB");
    // Copying leaves the selection in the source field as it was.
    EXPECT_EQ(views.SelectedText(TextView::Memo6), "g4abc");
}

TEST_F(TextFieldTest, ClearEmptiesTheField) {
    SetText(TextView::Memo1, QStringLiteral("ABC"));
    views.ClearText(TextView::Memo1);
    EXPECT_EQ(views.TextLength(TextView::Memo1), 0u);
    EXPECT_EQ(views.Text(TextView::Memo1), "");
}

TEST_F(TextFieldTest, ControlsAndIndicators) {
    views.SetButton1Caption("Tx OFF");
    EXPECT_EQ(form.Button1().text(), QStringLiteral("Tx OFF"));
    EXPECT_EQ(views.Button1Caption(), "Tx OFF");

    views.SetEnabled(Control::SetUp1, false);
    EXPECT_FALSE(form.SetUp1().isEnabled());
    views.SetEnabled(Control::SetUp1, true);
    EXPECT_TRUE(form.SetUp1().isEnabled());
    views.SetEnabled(Control::Button11, false);
    EXPECT_FALSE(form.Button11().isEnabled());

    views.ShowSetupPanel(true);
    // The form is never shown here, so isVisible would be false for all its children. isHidden
    // tells whether the widget itself was hidden.
    EXPECT_FALSE(form.Panel1().isHidden());
    EXPECT_TRUE(form.Panel1().isEnabled());
    views.ShowSetupPanel(false);
    EXPECT_TRUE(form.Panel1().isHidden());
    EXPECT_FALSE(form.Panel1().isEnabled());

    views.SetIndicator(Indicator::Panel3, true);
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("Panel3"))->isHidden());
    // Panel2 must stay hidden, which shows that the indicators are switched separately.
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("Panel2"))->isHidden());
    views.SetIndicator(Indicator::Panel3, false);
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("Panel3"))->isHidden());
}

TEST_F(TextFieldTest, SlidersAndRadioGroup) {
    EXPECT_EQ(views.TrackBar1Position(), 3);
    EXPECT_EQ(views.TrackBar2Position(), 7);
    form.TrackBar2().setValue(0);
    EXPECT_EQ(views.TrackBar2Position(), 0);

    // The order matters: -1 must clear the choice of 4 left by the case before, and 7, which has
    // no item, must clear the choice of 2 and not leave it standing.
    const struct {
        int set, read;
    } cases[] = {{0, 0}, {3, 3}, {4, 4}, {-1, -1}, {2, 2}, {7, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        views.SetRadioGroup1Index(c.set);
        EXPECT_EQ(views.RadioGroup1Index(), c.read);
    }
}

TEST_F(TextFieldTest, FocusMakesTheControlActiveAndActivatesTheWindow) {
    form.show();
    QWidget other;
    other.show();
    // Hands the activation to another window, so that Focus has to bring the form back to the
    // front and not just move the focus inside it.
    other.activateWindow();
    QApplication::processEvents();
    views.Focus(Control::Memo4);
    QApplication::processEvents();
    EXPECT_TRUE(form.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), &form.Memo(TextView::Memo4));
    views.Focus(Control::Button1);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form.Button1()));
    views.Focus(Control::SetUp1);  // a menu command takes no focus
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&form.Button1()));
}

}  // namespace
}  // namespace quellmark
