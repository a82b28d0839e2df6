/*
 * Draws the input level as a bar with a peak tick, a figure and a clip mark. Show stores the
 * newest level and asks for a repaint; paintEvent then draws from that stored state alone, so
 * several calls between two paints show just the last level.
 */
#include "station/window/LevelMeter.h"

#include <QPainter>
#include <algorithm>

namespace quellmark {

namespace {

constexpr int kClipWidth = 34;

// Where `dbfs` falls on a bar `width` pixels wide.
int BarPixels(double dbfs, int width) {
    // Limits the level to the range from the floor to 0, scales it and rounds to the nearest
    // pixel. Were the floor -60, then -30 on 200 pixels would give 0.5 * 200 = 100. The floor must
    // be negative, as it is the divisor.
    const double fraction = (std::clamp(dbfs, LevelMeter::kFloorDbfs, 0.0) - LevelMeter::kFloorDbfs) / -LevelMeter::kFloorDbfs;
    return static_cast<int>(fraction * width + 0.5);
}

}  // namespace

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InputLevel"));
    setToolTip(QStringLiteral("Audio input level: the bar is the RMS, the tick and the figure the peak, in dBFS. "
                              "Set the receiver's audio so that noise reads about -40 to -30 dBFS and pings stay "
                              "below -6; CLIP lights for 2 s when a sample reaches full scale."));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LevelMeter::Show(const InputLevel& level) {
    level_ = level;
    // The hold counts calls, not time: a clipped block starts it afresh, each other block takes
    // one off, and it stops at 0.
    clipHold_ = level.clipped ? kClipHoldBlocks : std::max(0, clipHold_ - 1);
    update();
}

QString LevelMeter::Figure() const {
    if (level_.peakDbfs <= InputLevel::kSilence) return QStringLiteral("silent");
    return QStringLiteral("%1 dBFS").arg(level_.peakDbfs, 0, 'f', 1);
}

QSize LevelMeter::sizeHint() const {
    const QFontMetrics metrics(font());
    // Measured with a long sample text, so the hint does not change with the figure shown.
    return {metrics.horizontalAdvance(QStringLiteral("In -99.9 dBFS")) + kClipWidth + 100, metrics.height() + 6};
}

void LevelMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect bar(0, 0, width() - kClipWidth - 2, height());
    painter.fillRect(bar, colours.color(QPalette::Base));
    const int rms = BarPixels(level_.rmsDbfs, bar.width());
    painter.fillRect(QRect(bar.left(), bar.top() + 2, rms, bar.height() - 4), colours.color(QPalette::Highlight));
    const int peak = BarPixels(level_.peakDbfs, bar.width());
    if (level_.peakDbfs > kFloorDbfs) {
        // The tick ends at the peak's position: at 0 dBFS on a 200-pixel bar it covers pixels 198
        // and 199. Near the floor it is held at the left edge.
        painter.fillRect(QRect(std::max(0, peak - 2), bar.top(), 2, bar.height()), colours.color(QPalette::Text));
    }
    painter.setPen(colours.color(QPalette::Mid));
    // An outline is drawn one pixel beyond the rectangle's width and height, so it is shrunk to
    // stay inside the bar.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.setPen(colours.color(QPalette::Text));
    // The figure reads against the bar as against the ground: drawn with a halo.
    const QString text = QStringLiteral("In ") + Figure();
    const QRect textArea = bar.adjusted(4, 0, -4, 0);
    painter.setPen(colours.color(QPalette::Base));
    for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        painter.drawText(textArea.translated(offset), Qt::AlignVCenter | Qt::AlignRight, text);
    }
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignRight, text);

    const QRect clip(width() - kClipWidth, 0, kClipWidth, height());
    if (ClipMarkLit()) {
        painter.fillRect(clip, QColor(0xd0, 0x10, 0x10));
        painter.setPen(Qt::white);
    } else {
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawRect(clip.adjusted(0, 0, -1, -1));
    }
    // Uses the pen left by the branch above: white on the lit mark, the frame's muted colour
    // otherwise.
    painter.drawText(clip, Qt::AlignCenter, QStringLiteral("CLIP"));
}

}  // namespace quellmark
