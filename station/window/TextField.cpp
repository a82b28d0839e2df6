#include "station/window/TextField.h"

#include <QResizeEvent>

namespace quellmark {

void TextField::KeepTextLeftOf(const QRect& control) {
    control_ = control;
    // The band looks like the rest of the field, not like the form.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TextField::resizeEvent(QResizeEvent* event) {
    // Before the text is laid out again to the new width.
    FitTextArea();
    QPlainTextEdit::resizeEvent(event);
}

// The text area the field would have without the margin (inside the frame,
// beside the scroll bar) is known only once the field has been laid out, and
// changes with the style's frame and scroll bar.
void TextField::FitTextArea() {
    if (control_.isNull()) return;
    const int margin = viewportMargins().right();
    const QRect textArea = viewport()->geometry().adjusted(0, 0, margin, 0);
    const QRect control = control_.translated(-pos());
    const int wanted = textArea.intersects(control) ? textArea.right() - control.left() + 1 : 0;
    if (wanted != margin) setViewportMargins(0, 0, wanted, 0);
}

}  // namespace quellmark
