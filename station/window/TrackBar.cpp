#include "station/window/TrackBar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace quellmark {

void TrackBar::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    const QPalette& colours = palette();
    if (colours.color(QPalette::Window).lightness() >= colours.color(QPalette::WindowText).lightness()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderTickmarks;
    // The style derives the marks' colour from the window's: give it one
    // from which the marks stand out on the dark window.
    option.palette.setColor(QPalette::Window, colours.color(QPalette::WindowText));
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

}  // namespace quellmark
