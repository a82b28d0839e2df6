#pragma once
#include <QPlainTextEdit>
#include <QRect>

class QResizeEvent;

namespace quellmark {

// A text field of the window. A Clear button lies over the lower right corner
// of some fields, where the newest text arrives; the field's lines end left
// of such a button, so that no text runs beneath it, and the field shows as
// many lines as it would without the button. The field keeps its place and
// size; the band above the button stays empty and looks like the rest of the
// field.
class TextField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // `control` is in the coordinates of the field's parent. A control that
    // does not reach into the field's text area changes nothing. Takes effect
    // when the field gets its size, so it is called before the field is shown.
    void KeepTextLeftOf(const QRect& control);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitTextArea();

    QRect control_;
};

}  // namespace quellmark
