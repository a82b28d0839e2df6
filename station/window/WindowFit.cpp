#include "station/window/WindowFit.h"

#include <QEvent>
#include <QSplitter>
#include <QWidget>
#include <algorithm>

#include "station/window/TForm1.h"

namespace quellmark {

namespace {

void SetLeast(QWidget& client);

// A panel's least size grows with its texts (a longer status, a new row of
// controls): the window's minimum follows.
class LeastFollower : public QObject {
public:
    LeastFollower(QWidget& client, QWidget& panel) : QObject(&panel), client_(client) {
        setObjectName(QStringLiteral("LeastFollower"));
        panel.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) SetLeast(client_);
        return false;
    }

private:
    QWidget& client_;
};

void SetLeast(QWidget& client) {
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
    client.setMinimumSize(width, height);
}

}  // namespace

void KeepPanelsUnclipped(TForm1& form) {
    QWidget& client = form.ClientArea();
    SetLeast(client);
    for (QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool panel = child->layout() != nullptr || qobject_cast<QSplitter*>(child) != nullptr;
        if (panel && child->findChild<QObject*>(QStringLiteral("LeastFollower"), Qt::FindDirectChildrenOnly) == nullptr)
            new LeastFollower(client, *child);
    }
}

}  // namespace quellmark
