#include "station/window/TextFieldOps.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace quellmark {
namespace {

bool IsBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

std::string WithCrLf(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (QChar c : text) {
        if (IsBreak(c)) {
            result += "\r\n";
        } else {
            const char16_t code = c.unicode();
            result += code < 256 ? static_cast<char>(static_cast<unsigned char>(code)) : '?';
        }
    }
    return result;
}

}  // namespace

std::string FieldText(const QPlainTextEdit& field) { return WithCrLf(field.toPlainText()); }

std::size_t FieldTextLength(const QPlainTextEdit& field) {
    const QString text = field.toPlainText();
    std::size_t length = 0;
    for (QChar c : text) length += IsBreak(c) ? 2 : 1;
    return length;
}

std::string FieldSelectedText(const QPlainTextEdit& field) {
    return WithCrLf(field.textCursor().selectedText());
}

void MoveFieldCaret(QPlainTextEdit& field, std::size_t position) {
    const QString text = field.toPlainText();
    std::size_t counted = 0;
    qsizetype index = 0;
    while (index < text.size() && counted < position) {
        counted += IsBreak(text[index]) ? 2 : 1;
        ++index;
    }
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(static_cast<int>(index));
    field.setTextCursor(cursor);
}

void InsertAtCaret(QPlainTextEdit& field, std::string_view text, QString& scratch) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    scratch.resize(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            scratch += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            scratch += QLatin1Char(c);
        }
    }
    QTextCursor cursor = field.textCursor();
    cursor.insertText(scratch);
    field.setTextCursor(cursor);
}

}  // namespace quellmark
