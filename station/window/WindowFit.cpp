#include "station/window/WindowFit.h"

#include <QEvent>
#include <QSplitter>
#include <QWidget>
#include <algorithm>

#include "station/window/TForm1.h"

namespace quellmark {

namespace {

void SetLeast(TForm1& form);

// A panel's least size grows with its texts (a longer status, a new row of
// controls): the window's minimum follows.
class LeastFollower : public QObject {
public:
    LeastFollower(TForm1& form, QWidget& panel) : QObject(&panel), form_(form) {
        setObjectName(QStringLiteral("LeastFollower"));
        panel.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) SetLeast(form_);
        return false;
    }

private:
    TForm1& form_;
};

void SetLeast(TForm1& form) {
    QWidget& client = form.ClientArea();
    int width = 0;
    int height = 0;
    for (QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The designed controls have no layout; the panels' columns (a
        // splitter) and any other panel have.
        const bool panel = child->layout() != nullptr || qobject_cast<QSplitter*>(child) != nullptr;
        if (!panel || !child->isVisibleTo(&client)) continue;
        const QSize least = child->minimumSizeHint().expandedTo(child->minimumSize());
        width = std::max(width, child->geometry().left() + least.width());
        height = std::max(height, child->geometry().top() + least.height());
    }
    if (client.minimumSize() == QSize(width, height)) return;
    client.setMinimumSize(width, height);
    // A window grown by its new minimum may now run off its screen.
    if (form.isVisible()) form.FitToScreen();
}

}  // namespace

void KeepPanelsUnclipped(TForm1& form) {
    QWidget& client = form.ClientArea();
    SetLeast(form);
    for (QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool panel = child->layout() != nullptr || qobject_cast<QSplitter*>(child) != nullptr;
        if (panel && child->findChild<QObject*>(QStringLiteral("LeastFollower"), Qt::FindDirectChildrenOnly) == nullptr)
            new LeastFollower(form, *child);
    }
}

}  // namespace quellmark
