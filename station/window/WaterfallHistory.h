#pragma once
#include <QImage>
#include <QWidget>
#include <array>

#include "station/operating/Clock.h"

namespace quellmark {

// The last few minutes of waterfall rows, newest at the bottom, levelled
// with a contrast of their own: the rows' noise floor (the median grey level,
// followed over about 10 s) is drawn white and a signal 6 spreads of the
// noise below it black, so that weak pings stand out at any sensitivity; the
// strip's red marks stay red and the strip itself is untouched. Drawn across
// the view's width with a UTC time scale on the left, the period boundaries
// as lines across and the pings marked in the margin. Follows the newest row
// until a ping is shown; a click in the view follows again.
class WaterfallHistory : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 1200;  // 1200 blocks of 0.186 s: 3.7 minutes
    static constexpr int kScaleWidth = 64;
    static constexpr int kMarkWidth = 6;
    static constexpr int kPings = 300;

    explicit WaterfallHistory(int rowWidth, QWidget* parent = nullptr);

    // Copies row `row` of `strip` as the newest row, for the block at `start`.
    void AddRow(const QImage& strip, int row, UtcTime start);
    void SetPeriodSeconds(int seconds);
    void MarkPing(UtcTime start, Duration duration);
    // Scrolls so that the ping is in view and outlines it.
    void ShowPing(UtcTime start, Duration duration);
    void FollowNewest();

    int RowCount() const { return count_; }
    // The grey level (0 to 255) of a pixel of the newest row as drawn.
    int NewestGrey(int x) const;
    double NoiseFloor() const { return floor_; }
    bool Following() const { return following_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Span {
        UtcTime start;
        UtcTime end;
    };
    int RingIndex(int age) const;  // age 0 = newest
    bool InPing(UtcTime time) const;
    long long PeriodIndex(UtcTime time) const;

    // Levels row `index` of rows_ in place from its noise and the floor.
    void Level(int index);

    int rowWidth_;
    double floor_ = -1;   // the noise's grey level; -1 before the first row
    double spread_ = 4;   // its mean distance from the floor
    QImage rows_;
    std::array<UtcTime, kRows> times_{};
    int count_ = 0;
    int next_ = 0;
    std::array<Span, kPings> pings_{};
    int pingCount_ = 0;
    int nextPing_ = 0;
    int periodSeconds_ = 30;
    bool following_ = true;
    Span shown_{};
};

}  // namespace quellmark
