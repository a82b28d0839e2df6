#pragma once
#include <QObject>
#include <functional>

class QPlainTextEdit;

namespace quellmark {

// Passes each character typed into a text field through a key handler of the
// station, which returns the character to type instead, or 0 to drop the key.
// Enter reaches the handler as a carriage return (13). Shortcuts, editing keys
// and pasted text are not filtered.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<char(char)>;
    KeyFilter(QPlainTextEdit& field, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& field_;
    Handler handler_;
};

// Calls a handler when the field is double-clicked.
class DoubleClickFilter : public QObject {
    Q_OBJECT
public:
    DoubleClickFilter(QPlainTextEdit& field, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> handler_;
};

}  // namespace quellmark
