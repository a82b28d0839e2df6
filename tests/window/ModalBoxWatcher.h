#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace quellmark {

// What a modal message box showed before the watcher pressed its OK button.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasParent = false;
    bool modal = false;
    int buttons = 0;
};

// Closes every modal message box that appears, as an operator pressing OK
// would, and records what each one showed.
class ModalBoxWatcher {
public:
    ModalBoxWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    const std::vector<ShownBox>& Shown() const { return shown_; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        shown_.push_back({box->windowTitle(), box->text(), box->icon(), box->parent() != nullptr,
                          box->isModal(), static_cast<int>(box->buttons().size())});
        box->button(QMessageBox::Ok)->click();
    }

    QTimer timer_;
    std::vector<ShownBox> shown_;
};

}  // namespace quellmark
