#include "station/window/SoftBreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVarLengthArray>
#include <algorithm>

namespace quellmark {
namespace {

// A block is cut once it is longer than kLongestBlock; the pieces are about
// kPiece characters, ending after a space where one is near, so the field
// still looks word-wrapped. Layout time grows fast with block length; blocks
// of this size cost a small fraction of a millisecond.
constexpr int kLongestBlock = 200;
constexpr int kPiece = 160;

// Cuts one block; returns its last piece.
QTextBlock SplitBlock(QTextDocument& document, const QTextBlock& block) {
    const QString text = block.text();
    QVarLengthArray<int, 16> cuts;
    for (int start = 0; text.size() - start > kLongestBlock;) {
        int cut = start + kPiece;
        for (int i = cut - 1; i > start + kPiece / 2; --i) {
            if (text[i] == QLatin1Char(' ')) {
                cut = i + 1;
                break;
            }
        }
        cuts.append(cut);
        start = cut;
    }
    const int base = block.position();
    const int endState = block.userState();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // From the back, so the earlier cut positions stay valid.
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        cursor.setPosition(base + *cut);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    QTextBlock piece = document.findBlock(base);
    for (qsizetype i = 0; i < cuts.size(); ++i) {
        piece.setUserState(kSoftEnd);
        piece = piece.next();
    }
    piece.setUserState(endState);
    return piece;
}

int LastPosition(const QTextDocument& document) { return document.characterCount() - 1; }

}  // namespace

bool EndsSoftly(const QTextBlock& block) {
    return block.userState() == kSoftEnd && block.next().isValid();
}

void SplitLongBlocks(QTextDocument& document, int from, int to) {
    for (QTextBlock block = document.findBlock(std::clamp(from, 0, LastPosition(document)));
         block.isValid() && block.position() <= to; block = block.next()) {
        if (block.length() - 1 <= kLongestBlock) continue;
        const int before = document.characterCount();
        block = SplitBlock(document, block);
        to += document.characterCount() - before;
    }
}

QString SelectionWithoutCuts(const QPlainTextEdit& field) {
    const QTextCursor cursor = field.textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    QString result;
    for (QTextBlock block = field.document()->findBlock(from);
         block.isValid() && block.position() < to; block = block.next()) {
        const int begin = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), block.length() - 1);
        if (end > begin) result += block.text().mid(begin, end - begin);
        const int separator = block.position() + block.length() - 1;
        if (separator < to && !EndsSoftly(block)) result += QLatin1Char('\n');
    }
    return result;
}

SoftBreaks::SoftBreaks(QPlainTextEdit& field) : QObject(&field), field_(field) {
    setObjectName(QLatin1String(kName));
    connect(field.document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { MarkInsertedBreaks(from, removed, added); });
    field.installEventFilter(this);
    // Mouse context menus arrive at the viewport, keyboard ones at the field.
    field.viewport()->installEventFilter(this);
}

// Every block separator in inserted text is a line break. Where an insertion
// splits a block, the document leaves the old block's state on the first part,
// but the old separator (and so the state) now ends the last part.
void SoftBreaks::MarkInsertedBreaks(int from, int /*removed*/, int added) {
    if (added == 0) return;
    QTextDocument& document = *field_.document();
    QTextBlock first = document.findBlock(std::clamp(from, 0, LastPosition(document)));
    QTextBlock last =
        document.findBlock(std::clamp(from + added, 0, LastPosition(document)));
    bool tooLong = false;
    if (first != last) {
        last.setUserState(first.userState());
        for (QTextBlock block = first; block.isValid() && block != last; block = block.next()) {
            block.setUserState(-1);
            tooLong = tooLong || block.length() - 1 > kLongestBlock;
        }
    }
    tooLong = tooLong || last.length() - 1 > kLongestBlock;
    if (!tooLong) return;
    // Typed and pasted text is cut once the edit is over, outside the
    // document's change notification.
    if (splitPending_) {
        pendingFrom_ = std::min(pendingFrom_, from);
        pendingTo_ = std::max(pendingTo_, from + added);
        return;
    }
    splitPending_ = true;
    pendingFrom_ = from;
    pendingTo_ = from + added;
    QTimer::singleShot(0, this, [this] { SplitPending(); });
}

void SoftBreaks::SplitPending() {
    splitPending_ = false;
    SplitLongBlocks(*field_.document(), pendingFrom_, pendingTo_);
}

// Delete and Backspace at a cut would remove only the invisible cut; they
// remove the character beyond it instead.
bool SoftBreaks::DeleteAcrossCut(bool backwards) {
    QTextCursor cursor = field_.textCursor();
    if (cursor.hasSelection() || field_.isReadOnly()) return false;
    bool moved = false;
    if (backwards) {
        while (cursor.atBlockStart() && cursor.block().previous().isValid() &&
               EndsSoftly(cursor.block().previous())) {
            cursor.setPosition(cursor.position() - 1);
            moved = true;
        }
        if (!moved) return false;
        cursor.deletePreviousChar();
    } else {
        while (cursor.atBlockEnd() && EndsSoftly(cursor.block())) {
            cursor.setPosition(cursor.position() + 1);
            moved = true;
        }
        if (!moved) return false;
        cursor.deleteChar();
    }
    field_.setTextCursor(cursor);
    return true;
}

void SoftBreaks::CopySelection(bool cut) {
    QTextCursor cursor = field_.textCursor();
    if (!cursor.hasSelection()) return;
    QApplication::clipboard()->setText(SelectionWithoutCuts(field_));
    if (!cut || field_.isReadOnly()) return;
    cursor.removeSelectedText();
    field_.setTextCursor(cursor);
}

void SoftBreaks::ShowContextMenu(const QPoint& at, const QPoint& global) {
    QMenu* menu = field_.createStandardContextMenu(at);
    for (QAction* action : menu->actions()) {
        const bool copy = action->objectName() == QLatin1String("edit-copy");
        const bool cut = action->objectName() == QLatin1String("edit-cut");
        if (!copy && !cut) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, cut] { CopySelection(cut); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

bool SoftBreaks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QPoint at = menuEvent->pos();
        if (watched == &field_) at = field_.viewport()->mapFrom(&field_, at);
        ShowContextMenu(at, menuEvent->globalPos());
        return true;
    }
    if (watched != &field_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
        CopySelection(false);
        return true;
    }
    if (key->matches(QKeySequence::Cut)) {
        CopySelection(true);
        return true;
    }
    if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier) {
        return DeleteAcrossCut(true);
    }
    if (key->matches(QKeySequence::Delete)) return DeleteAcrossCut(false);
    return false;
}

}  // namespace quellmark
