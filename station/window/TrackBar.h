#pragma once
#include <QSlider>

namespace quellmark {

// A slider whose tick marks read on dark themes too: the platform style draws
// them a shade darker than the window, which vanishes on a dark window, so
// there they are drawn again as the style would draw them on a light one.
// On light themes it is the plain slider.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quellmark
