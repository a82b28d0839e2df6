/*
 * Carries out the station's view operations on the Qt window by passing each one to a widget of
 * the form. Text goes through helpers that work on a QPlainTextEdit, while strips, indicators,
 * buttons and sliders are reached straight through the form's accessors. The constructor must run
 * before the fields are used, because it attaches the SoftBreaks child to the six memo fields and
 * turns off undo on three of them. Control values are mapped to widgets in one place, WidgetFor,
 * and its callers must allow for the one control that has no widget.
 */
#include "station/window/WindowViews.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QButtonGroup>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>

#include "station/window/IndicatorPanel.h"
#include "station/window/SoftBreaks.h"
#include "station/window/StripView.h"
#include "station/window/TForm1.h"
#include "station/window/TextFieldOps.h"

namespace quellmark {

namespace {
// SetRadioGroup1Index dereferences the button for each id from 0 to 4, so the form's group must
// hold buttons with exactly these ids.
constexpr int kRadioItems = 5;
}

WindowViews::WindowViews(TForm1& form) : form_(form) {
    // One buffer with room for 256 characters is handed to every InsertText call, so short
    // insertions need not start from an empty allocation.
    scratch_.reserve(256);
    for (TextView view : {TextView::Memo1, TextView::Memo2, TextView::Memo3, TextView::Memo4,
                          TextView::Memo5, TextView::Memo6}) {
        QPlainTextEdit& field = form_.Memo(view);
        // A field that already has a direct child of this name gets no second one.
        if (field.findChild<QObject*>(SoftBreaks::kName, Qt::FindDirectChildrenOnly) == nullptr) {
            new SoftBreaks(field);  // owned by the field
        }
    }
    // The receiver writes into these three for as long as the station runs;
    // an undo history would keep every received character a second time.
    for (TextView view : {TextView::Memo1, TextView::Memo2, TextView::Memo5})
        form_.Memo(view).setUndoRedoEnabled(false);
}

void WindowViews::InsertText(TextView view, std::string_view text) {
    InsertAtCaret(form_.Memo(view), text, scratch_);
}

void WindowViews::ClearText(TextView view) { form_.Memo(view).clear(); }

void WindowViews::ScrollStrip(Strip strip) { form_.StripFor(strip).ScrollUp(); }

void WindowViews::SetPixel(Strip strip, int x, int y, Colour colour) {
    form_.StripFor(strip).SetPixel(x, y, colour);
}

void WindowViews::SetIndicator(Indicator indicator, bool visible) {
    form_.IndicatorFor(indicator).setVisible(visible);
}

std::string WindowViews::Text(TextView view) const { return FieldText(form_.Memo(view)); }

std::size_t WindowViews::TextLength(TextView view) const {
    return FieldTextLength(form_.Memo(view));
}

void WindowViews::MoveCaret(TextView view, std::size_t position) {
    MoveFieldCaret(form_.Memo(view), position);
}

void WindowViews::SelectAll(TextView view) { form_.Memo(view).selectAll(); }

std::string WindowViews::SelectedText(TextView view) const {
    return FieldSelectedText(form_.Memo(view));
}

// Without a selection it returns early, which leaves the clipboard's present contents alone
// instead of replacing them with an empty string.
void WindowViews::CopySelectionToClipboard(TextView view) {
    const QPlainTextEdit& field = form_.Memo(view);
    if (!field.textCursor().hasSelection()) return;  // as the field's own copy
    QApplication::clipboard()->setText(SelectionWithoutCuts(field));
}

void WindowViews::PasteClipboard(TextView view) { form_.Memo(view).paste(); }

std::string WindowViews::Button1Caption() const {
    return form_.Button1().text().toStdString();
}

void WindowViews::SetButton1Caption(std::string_view caption) {
    // Latin-1 turns each byte into exactly one character. The length is passed along because a
    // string_view need not end in a zero byte.
    form_.Button1().setText(
        QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

// In the title bar, where it takes no room from the controls.
void WindowViews::ShowDeviceState(std::string_view state) {
    form_.ShowDeviceState(QString::fromUtf8(state.data(), static_cast<qsizetype>(state.size())));
}

// Gives null for Control::SetUp1 alone, so a caller must either test the result or deal with that
// control first. A new Control value needs a case here, or it too falls through to null.
QWidget* WindowViews::WidgetFor(Control control) const {
    switch (control) {
        case Control::Memo1: return &form_.Memo(TextView::Memo1);
        case Control::Memo2: return &form_.Memo(TextView::Memo2);
        case Control::Memo3: return &form_.Memo(TextView::Memo3);
        case Control::Memo4: return &form_.Memo(TextView::Memo4);
        case Control::Memo5: return &form_.Memo(TextView::Memo5);
        case Control::Memo6: return &form_.Memo(TextView::Memo6);
        case Control::Button1: return &form_.Button1();
        case Control::Button11: return &form_.Button11();
        case Control::Panel1: return &form_.Panel1();
        case Control::SetUp1: break;
    }
    return nullptr;  // the menu item is not a widget
}

void WindowViews::SetEnabled(Control control, bool enabled) {
    // The menu item is a QAction, for which WidgetFor gives null, so it has to be handled before
    // the dereference below.
    if (control == Control::SetUp1) {
        form_.SetUp1().setEnabled(enabled);
        return;
    }
    WidgetFor(control)->setEnabled(enabled);
}

// Visibility and the enabled state move together. Disabling the panel also disables the controls
// inside it, so a hidden panel takes no input.
void WindowViews::ShowSetupPanel(bool shown) {
    form_.Panel1().setEnabled(shown);
    form_.Panel1().setVisible(shown);
}

void WindowViews::Focus(Control control) {
    QWidget* widget = WidgetFor(control);
    if (widget == nullptr) return;  // a menu item never holds the focus
    widget->setFocus(Qt::OtherFocusReason);
    // In an inactive window setFocus only records which widget gets the focus once the window
    // becomes active, so the window is activated as well.
    if (!form_.isActiveWindow()) form_.activateWindow();
}

int WindowViews::TrackBar1Position() const { return form_.TrackBar1().value(); }

int WindowViews::TrackBar2Position() const { return form_.TrackBar2().value(); }

// checkedId gives -1 when no item is checked, which is the state SetRadioGroup1Index leaves behind
// for an index out of range.
int WindowViews::RadioGroup1Index() const { return form_.RadioGroup1Items().checkedId(); }

// An index from 0 to 4 checks that item, and the exclusive group unchecks the previous one. Any
// other value, such as -1 or 5, clears the whole group.
void WindowViews::SetRadioGroup1Index(int index) {
    QButtonGroup& items = form_.RadioGroup1Items();
    if (index >= 0 && index < kRadioItems) {
        items.button(index)->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last item; lift that for a moment.
    items.setExclusive(false);
    for (QAbstractButton* item : items.buttons()) item->setChecked(false);
    items.setExclusive(true);
}

}  // namespace quellmark
