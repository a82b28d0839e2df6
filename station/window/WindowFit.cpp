#include "station/window/WindowFit.h"

#include <QWidget>
#include <algorithm>

#include "station/window/TForm1.h"

namespace quellmark {

void KeepPanelsUnclipped(TForm1& form) {
    QWidget& client = form.ClientArea();
    int width = 0;
    int height = 0;
    for (QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The designed controls have no layout; the panels have one.
        if (child->layout() == nullptr || !child->isVisibleTo(&client)) continue;
        const QSize least = child->minimumSizeHint().expandedTo(child->minimumSize());
        width = std::max(width, child->geometry().left() + least.width());
        height = std::max(height, child->geometry().top() + least.height());
    }
    client.setMinimumSize(width, height);
}

}  // namespace quellmark
