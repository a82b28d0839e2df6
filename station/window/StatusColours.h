#pragma once
#include <QColor>

class QPalette;

namespace quellmark {

// The colours of the status texts (whose period it is, the notice line, the
// clock's health), one set for light themes and one for dark ones, each
// chosen to read at a contrast ratio of at least kMinimumContrast against the
// theme's window colour. Which set applies follows the palette: light text
// on a dark window is a dark theme.
struct StatusColours {
    static constexpr double kMinimumContrast = 4.5;
    QColor ownPeriod;
    QColor otherPeriod;
    QColor notice;
    QColor clockFair;
    QColor clockPoor;
};

StatusColours StatusColoursFor(const QPalette& palette);

// The contrast ratio of two colours as the web's accessibility guidelines
// define it, from 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace quellmark
