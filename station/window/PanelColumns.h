#pragma once
#include <QSplitter>

class QWidget;

namespace quellmark {

class TForm1;

// The panels beside and below the designed controls share the client area
// through one splitter across it: the left column holds the contact panel
// below the designed controls (never narrower than they are, so that the
// right column never covers them), the right column the operating panel.
// The splitter lies beneath the designed controls, which keep their places
// and sizes and stay on top; the operator drags the handle between the
// columns, and the right column takes what the window gains.
class PanelColumns : public QSplitter {
public:
    static constexpr int kLeftWidth = 544;  // the designed controls' width

    // The window's columns, made on first use.
    static PanelColumns& Of(TForm1& form);

    // Below the designed controls, in the left column.
    void PutLeft(QWidget& panel);
    // The right column.
    void PutRight(QWidget& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    PanelColumns(QWidget& client, int top);
    // QSplitter shares out a splitter never laid out before evenly, below a
    // column's minimum if need be: the left column is given its least back.
    void KeepLeftWhole();

    QWidget* left_;
    QWidget* right_;
};

}  // namespace quellmark
