/*
 * Keeps a ring of waterfall rows with their start times and paints them as a scrolling history.
 * Each added row is copied in, re-contrasted in place against a slowly followed noise floor, and
 * stamped, and then the ring advances. Painting derives everything else from the ring: which rows
 * are in view, their period boundaries, and the marks for stored pings, which are matched to rows
 * by time alone. A flag chooses between following the newest row and holding the view around one
 * ping.
 */
#include "station/window/WaterfallHistory.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "station/operating/UtcText.h"

namespace quellmark {

WaterfallHistory::WaterfallHistory(int rowWidth, QWidget* parent)
    : QWidget(parent), rowWidth_(rowWidth), rows_(rowWidth, kRows, QImage::Format_RGB32) {
    rows_.fill(Qt::white);
    // Qt no longer clears the background before a paint, so paintEvent must cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The rows are drawn across the width there is: squeezed to half on a
    // small or scaled screen, so that the window still fits it.
    setMinimumSize(kScaleWidth + rowWidth_ / 2, 120);
    setToolTip(QStringLiteral("Waterfall history: UTC on the left, period boundaries as lines, pings marked "
                              "yellow. Click to follow the newest row."));
}

QSize WaterfallHistory::sizeHint() const { return {kScaleWidth + rowWidth_, 300}; }

// The remainder can be negative in C++, hence the second kRows: with next_ 0, age 0 gives -1, then
// 1199, the slot written last.
int WaterfallHistory::RingIndex(int age) const { return ((next_ - 1 - age) % kRows + kRows) % kRows; }

void WaterfallHistory::AddRow(const QImage& strip, int row, UtcTime start) {
    if (row < 0 || row >= strip.height()) return;
    const int bytes = std::min(strip.bytesPerLine(), rows_.bytesPerLine());
    // A raw copy: the strip must hold 32-bit pixels like rows_, because Level reads the result as
    // QRgb.
    std::memcpy(rows_.scanLine(next_), strip.constScanLine(row), static_cast<std::size_t>(bytes));
    Level(next_);
    times_[static_cast<std::size_t>(next_)] = start;
    next_ = (next_ + 1) % kRows;
    if (count_ < kRows) ++count_;
    // While a ping is shown the row is still stored, but no repaint is requested.
    if (following_) update();
}

namespace {

// Pure white and black count as grey too; only a pixel with unequal channels is treated as a mark.
bool Grey(QRgb pixel) { return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel); }

}  // namespace

void WaterfallHistory::Level(int index) {
    auto* line = reinterpret_cast<QRgb*>(rows_.scanLine(index));
    // The row's median grey and its pixels' mean distance from it (the red
    // marks left out); nothing is allocated.
    std::array<int, 256> histogram{};
    int greys = 0;
    for (int x = 0; x < rowWidth_; ++x) {
        if (Grey(line[x])) {
            ++histogram[static_cast<std::size_t>(qRed(line[x]))];
            ++greys;
        }
    }
    if (greys == 0) return;  // an overload row: all red
    int median = 0;
    // Stops at the first level where at least half of the grey pixels are counted: for 10, 10, 20,
    // 30 that is 10.
    for (int seen = 0; median < 256 && (seen += histogram[static_cast<std::size_t>(median)]) * 2 < greys;) ++median;
    double distance = 0;
    for (int level = 0; level < 256; ++level) distance += histogram[static_cast<std::size_t>(level)] * std::abs(level - median);
    distance /= greys;
    // Followed over about 50 rows (10 s), so that a ping does not raise it.
    constexpr double kFollow = 0.02;
    // The first measured row sets the floor outright, as easing up from -1 would take many rows.
    if (floor_ < 0) {
        floor_ = median;
        spread_ = std::max(1.0, distance);
    } else {
        floor_ += kFollow * (median - floor_);
        spread_ += kFollow * (std::max(1.0, distance) - spread_);
    }
    // With floor 200 and spread 4, white is 196 and black 176, so level 186 becomes 128. The
    // spread never drops below 1, which keeps the divisor at 5 or more.
    const double white = floor_ - spread_;
    const double black = floor_ - 6 * spread_;
    for (int x = 0; x < rowWidth_; ++x) {
        if (!Grey(line[x])) continue;
        const double shade = std::clamp((qRed(line[x]) - black) / (white - black), 0.0, 1.0);
        const int grey = static_cast<int>(shade * 255 + 0.5);
        line[x] = qRgb(grey, grey, grey);
    }
}

int WaterfallHistory::NewestGrey(int x) const {
    if (count_ == 0 || x < 0 || x >= rowWidth_) return -1;
    return qRed(rows_.pixel(x, RingIndex(0)));
}

// Must not be zero, since PeriodIndex divides by it.
void WaterfallHistory::SetPeriodSeconds(int seconds) {
    periodSeconds_ = seconds;
    update();
}

void WaterfallHistory::MarkPing(UtcTime start, Duration duration) {
    // Once kPings spans are held, the oldest is overwritten; InPing doesn't depend on their order.
    pings_[static_cast<std::size_t>(nextPing_)] = {start, start + duration};
    nextPing_ = (nextPing_ + 1) % kPings;
    if (pingCount_ < kPings) ++pingCount_;
    update();
}

void WaterfallHistory::ShowPing(UtcTime start, Duration duration) {
    following_ = false;
    shown_ = {start, start + duration};
    update();
}

void WaterfallHistory::FollowNewest() {
    following_ = true;
    shown_ = {};
    update();
}

void WaterfallHistory::mousePressEvent(QMouseEvent* event) {
    FollowNewest();
    event->accept();
}

bool WaterfallHistory::InPing(UtcTime time) const {
    for (int i = 0; i < pingCount_; ++i) {
        const Span& ping = pings_[static_cast<std::size_t>(i)];
        if (time >= ping.start && time < ping.end) return true;
    }
    return false;
}

long long WaterfallHistory::PeriodIndex(UtcTime time) const {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    // With 30 s periods, seconds 59 and 60 give 1 and 2, so a changed index between neighbouring
    // rows means a boundary.
    return seconds / periodSeconds_;
}

void WaterfallHistory::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The newest row, or the row that puts the ping shown in the middle.
    int bottomAge = 0;
    if (!following_) {
        // Searches back from the newest row for the last one starting before the ping's end. At
        // height 300, age 400 gives bottomAge 250, which puts that row mid-view; age 100 gives 0,
        // as nothing newer could fill the space below. Being recomputed at each paint, the
        // position holds while rows are added.
        for (int age = 0; age < count_; ++age) {
            if (times_[static_cast<std::size_t>(RingIndex(age))] < shown_.end) {
                bottomAge = std::max(0, age - height() / 2);
                break;
            }
        }
    }
    const QColor markColour(255, 210, 0);
    const int drawnWidth = std::max(1, width() - kScaleWidth);
    // The rows shown, oldest at the top, lie in the ring in order: one
    // scaled copy each for the run before the ring's end and the one after.
    const int shown = std::max(0, std::min(height(), count_ - bottomAge));
    int top = height() - shown;
    for (int left = shown; left > 0;) {
        // With next_ 100 and 300 rows from age 0, the first run is slots 1000 to 1199 and the
        // second 0 to 99.
        const int first = RingIndex(bottomAge + left - 1);
        const int run = std::min(left, kRows - first);
        painter.drawImage(QRect(kScaleWidth, top, drawnWidth, run), rows_, QRect(0, first, rowWidth_, run));
        top += run;
        left -= run;
    }
    // Starts below the view so that a boundary on the lowest row still gets its label.
    int labelBottom = height() + 20;
    for (int y = height() - 1, age = bottomAge; y >= 0 && age < count_; --y, ++age) {
        const int index = RingIndex(age);
        const UtcTime time = times_[static_cast<std::size_t>(index)];
        if (InPing(time)) painter.fillRect(kScaleWidth - kMarkWidth, y, kMarkWidth, 1, markColour);
        if (!following_ && time >= shown_.start && time < shown_.end) {
            painter.fillRect(kScaleWidth - 2 * kMarkWidth, y, kMarkWidth, 1, Qt::red);
        }
        // The oldest row has no predecessor to compare with, so it gets no boundary line.
        if (age + 1 >= count_) break;
        const UtcTime older = times_[static_cast<std::size_t>(RingIndex(age + 1))];
        if (PeriodIndex(older) != PeriodIndex(time)) {
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawLine(kScaleWidth - 2 * kMarkWidth, y, kScaleWidth + drawnWidth, y);
            // A time label at each boundary that leaves room for its text.
            if (labelBottom - y >= 14) {
                painter.setPen(palette().windowText().color());
                painter.drawText(QRect(0, y - 6, kScaleWidth - 2 * kMarkWidth - 2, 12),
                                 Qt::AlignRight | Qt::AlignVCenter,
                                 QString::fromLatin1(FormatUtcClock(time).View().data(), 8));
                labelBottom = y;
            }
        }
    }
}

}  // namespace quellmark
