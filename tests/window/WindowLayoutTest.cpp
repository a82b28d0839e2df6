/*
 * Compares the window as it is built with its designed layout: places, captions, initial states,
 * ranges, menu, timers, tab order and stacking. Controls are mostly looked up by object name, so
 * the names in the tables are part of what is checked. Tests that need no screen read the form
 * right after construction. Those about the frame, stacking or text areas show it first and wait
 * until it is exposed, because sizes and visibility are settled only then.
 */
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "station/window/TForm1.h"

namespace quellmark {
namespace {

// One row of the layout table. The rectangle is relative to the parent, so inPanel1 decides both
// which parent is expected and where the coordinates start.
struct Placement {
    const char* name;
    bool inPanel1;
    QRect rect;
};

// Left, top, width, height within the client area (or within Panel1).
const Placement kLayout[] = {
    {"Image1", false, {0, 16, 512, 20}},      {"Label9", false, {424, 40, 72, 13}},
    {"Label10", false, {416, 132, 62, 13}},   {"Label3", false, {0, 138, 103, 13}},
    {"Label4", false, {0, 240, 71, 13}},      {"Label5", false, {112, 0, 31, 13}},
    {"Label6", false, {240, 0, 37, 13}},      {"Label7", false, {368, 0, 37, 13}},
    {"Label8", false, {0, 80, 70, 13}},       {"Image3", false, {520, 0, 16, 281}},
    {"Label11", false, {312, 40, 86, 13}},    {"Label12", false, {256, 138, 76, 13}},
    {"Memo1", false, {0, 152, 257, 89}},      {"Memo4", false, {0, 256, 409, 49}},
    {"Button1", false, {416, 168, 97, 25}},   {"Panel1", false, {0, 136, 137, 177}},
    {"TrackBar1", false, {424, 64, 57, 25}},  {"Button7", false, {416, 216, 97, 25}},
    {"Button8", false, {416, 240, 97, 25}},   {"Memo6", false, {416, 148, 97, 17}},
    {"Button10", false, {416, 264, 97, 25}},  {"Button11", false, {416, 192, 97, 25}},
    {"Panel2", false, {96, 48, 73, 17}},      {"Memo2", false, {0, 96, 409, 41}},
    {"Panel3", false, {8, 48, 73, 17}},       {"Button2", false, {371, 120, 35, 17}},
    {"Button4", false, {203, 224, 35, 17}},   {"Button3", false, {356, 288, 35, 17}},
    {"TrackBar2", false, {320, 64, 57, 25}},  {"Memo5", false, {256, 152, 153, 89}},
    {"Button5", false, {357, 224, 33, 17}},   {"Label1", true, {-80, -8, 87, 13}},
    {"Label2", true, {8, 8, 64, 13}},         {"BitBtn1", true, {8, 144, 49, 25}},
    {"BitBtn2", true, {64, 144, 65, 25}},     {"Memo3", true, {24, 24, 81, 17}},
    {"RadioGroup1", true, {24, 48, 73, 89}},
};

// One row of the caption table, for controls that are labels or buttons. TextOf can read the text
// of no other kind.
struct Caption {
    const char* name;
    const char* text;
};

const Caption kCaptions[] = {
    {"Label9", "Waterfall Sens."},  {"Label10", "Other Station"}, {"Label3", "Crude Received Data"},
    {"Label4", "Transmit Buffer"},  {"Label5", "689Hz"},         {"Label6", "1378Hz"},
    {"Label7", "2067Hz"},           {"Label8", "Validated Data"}, {"Label11", "Background Subt."},
    {"Label12", "Valid Duplicates"}, {"Button1", "Tx ON"},        {"Button7", "CQ"},
    {"Button8", "QRZ"},             {"Button10", "Macro1"},      {"Button11", "CW ID"},
    {"Panel2", "In Synch."},        {"Panel3", "Carrier Det."},  {"Button2", "Clear"},
    {"Button4", "Clear"},           {"Button3", "Clear"},        {"Button5", "Clear"},
    {"Label1", "SETUP OPTIONS"},    {"Label2", "Enter Callsign"}, {"BitBtn1", "OK"},
    {"BitBtn2", "Cancel"},
};

// Both casts give null when the widget is of another kind. The fallback text matches no expected
// caption, so a control of the wrong kind fails with a readable message. Null must not be passed
// on from a failed lookup; the caller checks that first.
QString TextOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return QStringLiteral("<no caption>");
}

// Each test gets a new form with no station wired to it, so it sees the states the form sets up by
// itself.
class WindowLayoutTest : public ::testing::Test {
protected:
    TForm1 form;
};

TEST_F(WindowLayoutTest, EveryControlSitsAtItsDesignedPlace) {
    for (const Placement& expected : kLayout) {
        SCOPED_TRACE(expected.name);
        // The search goes through all levels below the form, so it also finds the controls inside
        // Panel1. That is why the parent has to be checked separately.
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(expected.name));
        // Stops the test here, because the next lines use the pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(),
                  expected.inPanel1 ? static_cast<QWidget*>(&form.Panel1()) : &form.ClientArea());
        EXPECT_EQ(widget->geometry(), expected.rect);
    }
}

TEST_F(WindowLayoutTest, CaptionsAreTheDesignedTexts) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvane Quellmark Expt BETA 6"));
    EXPECT_EQ(form.objectName(), QStringLiteral("Form1"));
    for (const Caption& expected : kCaptions) {
        SCOPED_TRACE(expected.name);
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(expected.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(TextOf(widget), QString::fromLatin1(expected.text));
    }
    // A group box is neither a label nor a button, so TextOf cannot read it and its title is
    // checked here.
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("PTT Function"));
}

TEST_F(WindowLayoutTest, OuterFrameIsDesignedSizeAtDesignedPlace) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Exposed means the window can be drawn, not that its frame is final, so give the window
    // system a moment to settle it.
    QTest::qWait(20);
    // The geometry with the frame: left 62, top 93, 547 wide and 354 high, title bar and borders
    // included.
    EXPECT_EQ(form.frameGeometry(), QRect(62, 93, 547, 354));
    // The client area starts under the menu bar.
    EXPECT_EQ(form.ClientArea().mapTo(&form, QPoint(0, 0)),
              QPoint(0, form.menuBar()->geometry().bottom() + 1));
}

TEST_F(WindowLayoutTest, InitialStates) {
    // isHidden and not isVisible: with the form itself not shown, isVisible would be false for
    // each control and would prove nothing.
    EXPECT_TRUE(form.Panel1().isHidden());
    EXPECT_FALSE(form.Panel1().isEnabled());
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("Panel2"))->isHidden());
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("Panel3"))->isHidden());
    for (TextView view : {TextView::Memo1, TextView::Memo2, TextView::Memo3, TextView::Memo4,
                          TextView::Memo5, TextView::Memo6}) {
        EXPECT_TRUE(form.Memo(view).toPlainText().isEmpty());
        EXPECT_FALSE(form.Memo(view).isReadOnly());
        EXPECT_EQ(form.Memo(view).lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
    // Id 4 is the item NONE, so no COM port is chosen at first.
    EXPECT_EQ(form.RadioGroup1Items().checkedId(), 4);
    EXPECT_FALSE(form.BitBtn1().icon().isNull());
    EXPECT_FALSE(form.BitBtn2().icon().isNull());
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("Image1"))->cursor().shape(), Qt::CrossCursor);
}

// Memo1, Memo4 and Memo5 show a vertical bar even when empty. The other three are one or two lines
// high and have none. As the fields wrap at their width, none needs a horizontal bar.
TEST_F(WindowLayoutTest, ScrollBarsOnlyWhereDesigned) {
    const struct {
        TextView view;
        Qt::ScrollBarPolicy policy;
    } cases[] = {{TextView::Memo1, Qt::ScrollBarAlwaysOn},  {TextView::Memo4, Qt::ScrollBarAlwaysOn},
                 {TextView::Memo5, Qt::ScrollBarAlwaysOn},  {TextView::Memo2, Qt::ScrollBarAlwaysOff},
                 {TextView::Memo3, Qt::ScrollBarAlwaysOff}, {TextView::Memo6, Qt::ScrollBarAlwaysOff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(form.Memo(c.view).objectName().toStdString());
        EXPECT_EQ(form.Memo(c.view).verticalScrollBarPolicy(), c.policy);
        EXPECT_EQ(form.Memo(c.view).horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST_F(WindowLayoutTest, SlidersHaveTheirRangesAndTicksBelow) {
    const struct {
        QSlider* slider;
        int minimum, maximum, position;
    } cases[] = {{&form.TrackBar1(), 1, 5, 3}, {&form.TrackBar2(), 0, 15, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider->objectName().toStdString());
        EXPECT_EQ(c.slider->orientation(), Qt::Horizontal);
        EXPECT_EQ(c.slider->minimum(), c.minimum);
        EXPECT_EQ(c.slider->maximum(), c.maximum);
        EXPECT_EQ(c.slider->value(), c.position);
        EXPECT_EQ(c.slider->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(c.slider->tickInterval(), 1);
    }
}

TEST_F(WindowLayoutTest, RadioGroupItemsInOrder) {
    const QStringList expected{"COM1", "COM2", "COM3", "COM4", "NONE"};
    for (int index = 0; index < expected.size(); ++index) {
        // The id of an item is its place in the list, from 0 for COM1 to 4 for NONE. Reading and
        // setting the choice by index depends on this, so a new item in the middle would shift the
        // meaning of the ones after it.
        QAbstractButton* item = form.RadioGroup1Items().button(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), expected[index]);
        EXPECT_EQ(item->parentWidget()->objectName(), QStringLiteral("RadioGroup1"));
    }
}

TEST_F(WindowLayoutTest, MenuBarHoldsFileAndThreeCommands) {
    const QList<QAction*> entries = form.menuBar()->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&File"));
    ASSERT_NE(entries[0]->menu(), nullptr);
    EXPECT_EQ(entries[0]->menu()->objectName(), QStringLiteral("File1"));
    // The File entry opens a menu with Exit alone, while the three entries after it are plain
    // commands without a menu.
    const QList<QAction*> fileEntries = entries[0]->menu()->actions();
    ASSERT_EQ(fileEntries.size(), 1);
    EXPECT_EQ(fileEntries[0]->objectName(), QStringLiteral("Exit1"));
    // The ampersand belongs to the text: it marks the letter after it as the keyboard mnemonic,
    // here x.
    EXPECT_EQ(fileEntries[0]->text(), QStringLiteral("E&xit"));
    const struct {
        const char* name;
        const char* text;
    } commands[] = {{"SetUp1", "&Set Up"}, {"Help1", "&Help"}, {"About1", "&About"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(commands[i].name);
        // Entry 0 is File, so command i is found at i + 1.
        EXPECT_EQ(entries[i + 1]->objectName(), QString::fromLatin1(commands[i].name));
        EXPECT_EQ(entries[i + 1]->text(), QString::fromLatin1(commands[i].text));
        EXPECT_EQ(entries[i + 1]->menu(), nullptr);
        EXPECT_TRUE(entries[i + 1]->shortcut().isEmpty());
    }
}

// Timer1 and Timer3 are active as soon as the form exists, before any station is wired to it,
// while Timer2 waits to be started. None is single shot, so a running timer goes on ticking until
// it is stopped.
TEST_F(WindowLayoutTest, TimersArePreciseWithDesignedIntervalsAndStates) {
    const struct {
        TimerId id;
        const char* name;
        int interval;
        bool running;
    } cases[] = {{TimerId::Timer1, "Timer1", 2, true},
                 {TimerId::Timer2, "Timer2", 10, false},
                 {TimerId::Timer3, "Timer3", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTimer& timer = form.Timer(c.id);
        EXPECT_EQ(timer.objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);
        EXPECT_EQ(timer.interval(), c.interval);
        EXPECT_EQ(timer.isActive(), c.running);
        EXPECT_FALSE(timer.isSingleShot());
    }
}

// Tab walks the controls in their designed order; the setup panel's own
// controls come at the panel's place, after Memo1.
TEST_F(WindowLayoutTest, TabOrderFollowsTheDesign) {
    const QStringList expected{"Memo1",  "BitBtn1",  "BitBtn2",  "Memo3",     "RadioGroup1Item0",
                               "RadioGroup1Item1", "RadioGroup1Item2", "RadioGroup1Item3",
                               "RadioGroup1Item4", "Memo4",    "Button1",   "TrackBar1",
                               "Button7", "Button8", "Memo6",   "Button10",  "Button11",
                               "Memo2",   "Button2", "Button4", "Button3",   "TrackBar2",
                               "Memo5",   "Button5"};
    QStringList chain;
    // The focus chain is a ring, so the walk may begin anywhere. Starting at Memo1 puts it first
    // in the list.
    QWidget* widget = &form.Memo(TextView::Memo1);
    do {
        // The chain also holds widgets that take no focus by Tab, such as labels and containers,
        // and these are left out. Hidden widgets are part of it too, so the panel's controls are
        // found although the panel is not shown.
        if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
        // The walk ends when it is back at Memo1. The limit of 100 names ends it if the chain
        // keeps giving tab stops without coming back there.
        widget = widget->nextInFocusChain();
    } while (widget != &form.Memo(TextView::Memo1) && chain.size() < 100);
    EXPECT_EQ(chain, expected);
}

// Later controls lie on top of earlier ones: the setup panel covers the
// crude-data view and the transmit buffer, and each Clear button its view.
TEST_F(WindowLayoutTest, StackingPutsPanelAndClearButtonsOnTop) {
    form.show();
    // The panel starts hidden, and childAt passes over hidden children, so without this the fields
    // beneath would be found.
    form.Panel1().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget& client = form.ClientArea();
    // Both points are bare panel, clear of its own controls, as childAt returns the innermost
    // child. (10, 200) also lies in Memo1 and (133, 290) in Memo4, so they show the panel covering
    // the two.
    EXPECT_EQ(client.childAt(10, 200), &form.Panel1());
    EXPECT_EQ(client.childAt(133, 290), &form.Panel1());
    // Each of these four points lies in a Clear button and in the field under it. For example,
    // (210, 230) is within Button4, which starts at (203, 224), and within Memo1, which reaches
    // down to row 240.
    EXPECT_EQ(client.childAt(210, 230), &form.Button4());
    EXPECT_EQ(client.childAt(375, 125), &form.Button2());
    EXPECT_EQ(client.childAt(360, 295), &form.Button3());
    EXPECT_EQ(client.childAt(360, 230), &form.Button5());
    // Only the lower right corner of "SETUP OPTIONS" lies inside the panel.
    auto* label1 = form.findChild<QWidget*>(QStringLiteral("Label1"));
    // The label starts at (-80, -8) and is 87 by 13, so inside the panel only columns 0 to 6 and
    // rows 0 to 4 remain. (3, 2) is in that corner, (8, 8) is outside it.
    EXPECT_EQ(form.Panel1().childAt(3, 2), label1);
    EXPECT_NE(form.Panel1().childAt(8, 8), label1);
}

// Each Clear button lies over the lower right corner of its field: the
// field's text area ends left of it, and the last line of a field holding
// more lines than it shows, scrolled to its end, is wholly visible. The
// fields keep their places and sizes (EveryControlSitsAtItsDesignedPlace).
TEST_F(WindowLayoutTest, TextStaysClearOfTheClearButtons) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget& client = form.ClientArea();
    const struct {
        TextView view;
        QPushButton& button;
    } fields[] = {{TextView::Memo2, form.Button2()},
                  {TextView::Memo1, form.Button4()},
                  {TextView::Memo4, form.Button3()},
                  {TextView::Memo5, form.Button5()}};
    // Twelve lines are more than the highest of these fields, 89 pixels, can show in a normal
    // font, so each field really has to scroll.
    QStringList lines;
    for (int line = 1; line <= 12; ++line) lines << QStringLiteral("LINE %1 CQ CQ DE G4XYZ G4XYZ K").arg(line);
    for (const auto& field : fields) {
        QPlainTextEdit& memo = form.Memo(field.view);
        SCOPED_TRACE(memo.objectName().toStdString());
        QWidget& viewport = *memo.viewport();
        // The viewport's place is relative to its field and the button's to the client area.
        // Mapping the viewport's corner to the client area makes the two rectangles comparable.
        const QRect textArea(viewport.mapTo(&client, QPoint(0, 0)), viewport.size());
        EXPECT_FALSE(textArea.intersects(field.button.geometry()))
            << "text area right " << textArea.right() << ", button left " << field.button.geometry().left();
        // The text area keeps the field's full height.
        EXPECT_EQ(viewport.height(), memo.height() - 2 * memo.frameWidth());

        memo.setPlainText(lines.join(QLatin1Char('\n')));
        // Puts the caret on the last line, and the scrolling that follows brings it into view. The
        // caret's rectangle then stands for the height of that line.
        memo.moveCursor(QTextCursor::End);
        memo.ensureCursorVisible();
        // Given in viewport coordinates. The check widens it to the full width of the viewport, so
        // only top and bottom decide whether the line is cut off.
        const QRect caret = memo.cursorRect();
        EXPECT_TRUE(viewport.rect().contains(QRect(0, caret.top(), viewport.width(), caret.height())))
            << "last line " << caret.top() << ".." << caret.bottom() << " in a text area of height "
            << viewport.height();
    }
}

// The caption of the PTT choice stands on the top line of the group's frame,
// and every item lies inside the frame, below the caption, whole, in the
// window's font.
TEST_F(WindowLayoutTest, RadioItemsLieInsideTheirGroupsFrameBelowTheCaption) {
    form.show();
    form.Panel1().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"));
    ASSERT_NE(group, nullptr);
    // The group box's own method for filling this option is protected, so the fields that place
    // the caption are set by hand. They have to match what the box uses itself, or the rectangle
    // would differ from the caption as drawn.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // Asks the current style where it puts the caption, so the test holds for whatever style and
    // font are in use and needs no fixed pixel values.
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The area within the frame, in the group's own coordinates. The items are its children, so
    // their geometry can be compared with it directly.
    const QRect inside = group->contentsRect();
    for (QAbstractButton* item : form.RadioGroup1Items().buttons()) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(inside.contains(item->geometry()))
            << "item top " << item->geometry().top() << ", inside the frame from " << inside.top();
        EXPECT_FALSE(caption.intersects(item->geometry())) << "caption bottom " << caption.bottom();
        // Whole indicators: the items are not squeezed to fit.
        EXPECT_GE(item->height(), item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, item));
        EXPECT_EQ(item->font(), group->font());
    }
    // Together with the check on each item, this ties the items to the window's font: item equals
    // group, and group equals form.
    EXPECT_EQ(group->font(), form.font());
}

}  // namespace
}  // namespace quellmark
