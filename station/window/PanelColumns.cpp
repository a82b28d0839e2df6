#include "station/window/PanelColumns.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "station/window/TForm1.h"

namespace quellmark {

PanelColumns& PanelColumns::Of(TForm1& form) {
    QWidget& client = form.ClientArea();
    // Found by name: the class has no meta-object of its own.
    if (auto* made = client.findChild<QSplitter*>(QStringLiteral("PanelColumns"), Qt::FindDirectChildrenOnly))
        return *static_cast<PanelColumns*>(made);
    // Below the lowest of the designed controls (all there before any panel).
    int top = 0;
    for (const QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        top = std::max(top, child->geometry().bottom() + 1);
    return *new PanelColumns(client, top + 4);
}

PanelColumns::PanelColumns(QWidget& client, int top) : QSplitter(Qt::Horizontal, &client) {
    setObjectName(QStringLiteral("PanelColumns"));
    setChildrenCollapsible(false);
    left_ = new QWidget(this);
    left_->setObjectName(QStringLiteral("LeftColumn"));
    left_->setMinimumWidth(kLeftWidth);
    auto* leftLayout = new QVBoxLayout(left_);
    leftLayout->setContentsMargins(0, top, 0, 0);
    leftLayout->setSpacing(0);
    right_ = new QWidget(this);
    right_->setObjectName(QStringLiteral("RightColumn"));
    auto* rightLayout = new QVBoxLayout(right_);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    addWidget(left_);
    addWidget(right_);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({kLeftWidth, std::max(0, client.width() - kLeftWidth)});
    setGeometry(0, 0, std::max(client.width(), minimumSizeHint().width()), client.height());
    lower();  // beneath the designed controls
    client.installEventFilter(this);
    show();
}

void PanelColumns::PutLeft(QWidget& panel) {
    left_->layout()->addWidget(&panel);
    panel.show();
}

void PanelColumns::PutRight(QWidget& panel) {
    right_->layout()->addWidget(&panel);
    panel.show();
}

bool PanelColumns::event(QEvent* event) {
    const bool handled = QSplitter::event(event);
    // Each of these can make QSplitter share the space out anew.
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest) KeepLeftWhole();
    return handled;
}

void PanelColumns::KeepLeftWhole() {
    const QList<int> now = sizes();
    const int least = std::max(kLeftWidth, left_->minimumSizeHint().width());
    if (now.size() != 2 || now[0] >= least) return;
    // Wider than the client area if both columns' least need it (the right
    // one's grew with its texts): the right column is cut off, the left one
    // never squeezed under the designed controls.
    const int room = std::max(width(), minimumSizeHint().width());
    if (room > width()) resize(room, height());
    setSizes({least, std::max(0, room - handleWidth() - least)});
}

bool PanelColumns::eventFilter(QObject* watched, QEvent* event) {
    // Never narrower than both columns' least: a client area smaller than
    // that (before the window's minimum is set) cuts the right column off
    // instead of squeezing the left one under the designed controls.
    if (event->type() == QEvent::Resize && watched == parent()) {
        const QSize client = static_cast<QWidget*>(watched)->size();
        setGeometry(0, 0, std::max(client.width(), minimumSizeHint().width()), client.height());
    }
    return QSplitter::eventFilter(watched, event);
}

}  // namespace quellmark
