/*
 * Gives a label its raised frame and aqua fill.
 */
#include "station/window/IndicatorPanel.h"

#include <QPalette>

namespace quellmark {

IndicatorPanel::IndicatorPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without this the label would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x00, 0xFF, 0xFF));
    setPalette(colours);
}

}  // namespace quellmark
