#pragma once
#include <cstddef>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QString;

namespace quellmark {

// The text-field operations the station uses, on a Qt plain-text field. The
// station counts a line break as the two characters CR LF, as its text
// buffers hold it; the field keeps one break character. Text crosses in
// Latin-1, one byte per character; characters beyond it arrive as '?'. Long
// blocks of the field are cut into short ones (SoftBreaks.h); the cuts are not
// part of the text these operations read, count or insert.

// The whole text, each line break as CR LF.
std::string FieldText(const QPlainTextEdit& field);
// Characters of the whole text, a line break counting as two.
std::size_t FieldTextLength(const QPlainTextEdit& field);
// The selected text, each line break as CR LF.
std::string FieldSelectedText(const QPlainTextEdit& field);
// Puts the caret at a position counted with two characters per line break,
// selecting nothing; a position inside a CR LF pair goes after the break, one
// past the end goes to the end.
void MoveFieldCaret(QPlainTextEdit& field, std::size_t position);
// Replaces the selection (or inserts at the caret) with the text up to its
// first zero byte; CR LF, CR or LF each make one line break. The caret ends
// after the inserted text. `scratch` is reused so that no text is allocated
// once it has grown.
void InsertAtCaret(QPlainTextEdit& field, std::string_view text, QString& scratch);

}  // namespace quellmark
