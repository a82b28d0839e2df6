/*
 * Keeps the picture in an off-screen image that callers change row by row or pixel by pixel. Each
 * change only requests a repaint, and the paint handler copies the exposed part to the screen.
 */
#include "station/window/StripView.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace quellmark {

QRgb ToQRgb(Colour colour) {
    // For example, 0x00FF8000 has red 0x00, green 0x80 and blue 0xFF, and becomes 0xFF0080FF.
    return qRgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

StripView::StripView(int width, int height, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB32) {
    picture_.fill(Qt::white);
    // Qt then skips erasing the background, as painting covers it with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StripView::ScrollUp() {
    const int rows = picture_.height();
    if (rows < 2) return;
    const auto rowBytes = static_cast<std::size_t>(picture_.bytesPerLine());
    // Rows are contiguous in a QImage, so one move shifts the whole picture.
    uchar* top = picture_.scanLine(0);
    // Source and destination overlap, which memcpy does not allow.
    std::memmove(top, top + rowBytes, rowBytes * static_cast<std::size_t>(rows - 1));
    update();
}

void StripView::SetPixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= picture_.width() || y >= picture_.height()) return;
    picture_.setPixel(x, y, ToQRgb(colour));
    update(x, y, 1, 1);
}

void StripView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

}  // namespace quellmark
