#pragma once
#include <QLabel>

namespace quellmark {

// A raised panel with a centred caption on an aqua background: the carrier
// and synchronisation indicators, which the receiver shows and hides.
class IndicatorPanel : public QLabel {
    Q_OBJECT
public:
    IndicatorPanel(const QString& caption, QWidget* parent);
};

}  // namespace quellmark
