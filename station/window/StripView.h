#pragma once
#include <QImage>
#include <QRgb>
#include <QWidget>

#include "core/Tables.h"

namespace quellmark {

// Engine colours are 0x00BBGGRR (red in the low byte); Qt wants 0xAARRGGBB.
QRgb ToQRgb(Colour colour);

// An image strip drawn 1:1: a fixed-size picture that scrolls up one row and
// takes single pixels, as the waterfall and the symbol spectrum need. The
// picture starts white.
class StripView : public QWidget {
    Q_OBJECT
public:
    StripView(int width, int height, QWidget* parent);

    // Copies rows 1..h-1 onto rows 0..h-2; the bottom row keeps its pixels.
    void ScrollUp();
    // Pixels outside the picture are ignored, as a canvas clips them.
    void SetPixel(int x, int y, Colour colour);

    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace quellmark
