/*
 * Picks one of two fixed colour sets by comparing the palette's window and text lightness, and
 * measures the contrast of two colours through their relative luminance.
 */
#include "station/window/StatusColours.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace quellmark {

namespace {

// Undoes the sRGB gamma for a channel from 0 to 1; the weights below apply to linear light only.
double Linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

}  // namespace

StatusColours StatusColoursFor(const QPalette& palette) {
    // Equal lightness counts as a light theme.
    const bool dark = palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    if (dark) return {QColor(0xff, 0x8a, 0x80), QColor(0x7f, 0xd6, 0x7f), QColor(0xff, 0x8a, 0x80),
                      QColor(0xff, 0xb3, 0x47), QColor(0xff, 0x7b, 0x7b)};
    return {QColor(0xa0, 0x00, 0x00), QColor(0x00, 0x60, 0x00), QColor(0xb0, 0x00, 0x00), QColor(0x8a, 0x5a, 0x00),
            QColor(0xc0, 0x00, 0x00)};
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Taking the lighter colour first makes the argument order irrelevant; black on white gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quellmark
