#include "station/window/KeyFilter.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace quellmark {
namespace {

// The character a key press types, or 0 when it types none that the filter
// deals with (shortcuts, navigation, characters beyond one byte).
char TypedCharacter(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return '\r';
    const Qt::KeyboardModifiers chord = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                           Qt::MetaModifier);
    if (chord != Qt::NoModifier) return 0;
    const QString text = key.text();
    if (text.size() != 1) return 0;
    const char16_t code = text[0].unicode();
    if (code < 32 || code == 127 || code > 255) return 0;
    return static_cast<char>(static_cast<unsigned char>(code));
}

}  // namespace

KeyFilter::KeyFilter(QPlainTextEdit& field, Handler handler)
    : QObject(&field), field_(field), handler_(std::move(handler)) {
    field.installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &field_ || event->type() != QEvent::KeyPress) return false;
    const char typed = TypedCharacter(*static_cast<QKeyEvent*>(event));
    if (typed == 0) return false;
    const char result = handler_(typed);
    if (result == typed) return false;  // the field types it as usual
    if (result != 0) {
        QTextCursor cursor = field_.textCursor();
        if (result == '\r' || result == '\n') {
            cursor.insertBlock();
        } else {
            cursor.insertText(QString(QChar(static_cast<unsigned char>(result))));
        }
        field_.setTextCursor(cursor);
    }
    return true;
}

DoubleClickFilter::DoubleClickFilter(QPlainTextEdit& field, std::function<void()> handler)
    : QObject(&field), handler_(std::move(handler)) {
    // Mouse events of a text field arrive at its viewport.
    field.viewport()->installEventFilter(this);
}

bool DoubleClickFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    handler_();
    return true;
}

}  // namespace quellmark
