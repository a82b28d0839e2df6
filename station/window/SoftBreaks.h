#pragma once
#include <QObject>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

namespace quellmark {

// A text field re-lays out a whole paragraph on every change, so a view that
// receives characters without line breaks slows down as its one paragraph
// grows. Long paragraphs are therefore cut into short blocks; a block that
// ends at such a cut carries the user state kSoftEnd, and the text read from
// the field (TextFieldOps) and the clipboard ignore the cut. The mark sits on
// the block before the cut because the text document keeps the later block's
// state when two blocks merge, which is then the right state.
inline constexpr int kSoftEnd = 1;

// Whether the block ends at a cut rather than a line break.
bool EndsSoftly(const QTextBlock& block);

// Cuts every block touching the positions [from, to] that is longer than the
// limit; the field's caret and selection stay on the same characters.
void SplitLongBlocks(QTextDocument& document, int from, int to);

// The selection of the field as it goes to the clipboard: line breaks as
// '\n', cuts as nothing.
QString SelectionWithoutCuts(const QPlainTextEdit& field);

// Keeps the cuts of one field out of the operator's way: line breaks typed
// or pasted stay line breaks, long typed or pasted text is cut later, Delete
// and Backspace next to a cut remove a character, and copy and cut put the
// text without cuts on the clipboard. Owned by the field.
class SoftBreaks : public QObject {
public:
    // The object name, so that a field gets one only.
    static constexpr const char* kName = "SoftBreaks";

    explicit SoftBreaks(QPlainTextEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkInsertedBreaks(int from, int removed, int added);
    void SplitPending();
    bool DeleteAcrossCut(bool backwards);
    void CopySelection(bool cut);
    void ShowContextMenu(const QPoint& at, const QPoint& global);

    QPlainTextEdit& field_;
    bool splitPending_ = false;
    int pendingFrom_ = 0;
    int pendingTo_ = 0;
};

}  // namespace quellmark
