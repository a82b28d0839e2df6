#include "station/window/TextFieldOps.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "station/window/SoftBreaks.h"

namespace quellmark {
namespace {

bool IsBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// A field's text with line breaks as '\n' and the cuts of long blocks left
// out; no-break spaces read as spaces, as the field's plain text has them.
QString TextWithoutCuts(const QPlainTextEdit& field) {
    QString result;
    const QTextDocument& document = *field.document();
    result.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        result += block.text();
        if (block.next().isValid() && !EndsSoftly(block)) result += QLatin1Char('\n');
    }
    result.replace(QChar::Nbsp, QLatin1Char(' '));
    return result;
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

std::string FieldText(const QPlainTextEdit& field) { return WithCrLf(TextWithoutCuts(field)); }

std::size_t FieldTextLength(const QPlainTextEdit& field) {
    const QString text = TextWithoutCuts(field);
    std::size_t length = 0;
    for (QChar c : text) length += IsBreak(c) ? 2 : 1;
    return length;
}

std::string FieldSelectedText(const QPlainTextEdit& field) {
    return WithCrLf(SelectionWithoutCuts(field));
}

void MoveFieldCaret(QPlainTextEdit& field, std::size_t position) {
    // Walks the blocks, counting text characters only: a cut counts nothing,
    // so a position at a cut lands at the end of the block before it.
    std::size_t counted = 0;
    int target = 0;
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype index = 0;
        while (index < text.size() && counted < position) {
            counted += IsBreak(text[index]) ? 2 : 1;
            ++index;
        }
        target = block.position() + static_cast<int>(index);
        if (counted >= position || !block.next().isValid()) break;
        if (!EndsSoftly(block)) counted += 2;
    }
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(target);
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
    const int from = cursor.selectionStart();
    cursor.insertText(scratch);
    field.setTextCursor(cursor);
    // The field's caret follows the text while the long block is cut.
    SplitLongBlocks(*field.document(), from, cursor.position());
}

}  // namespace quellmark
