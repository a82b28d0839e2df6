#pragma once
#include <QImage>
#include <QWidget>
#include <array>

#include "station/operating/Clock.h"

namespace quellmark {

// The last few minutes of waterfall rows, in the strip's colours, newest at
// the bottom, with a UTC time scale on the left, the period boundaries as
// lines across and the pings marked in the margin. Follows the newest row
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

    int rowWidth_;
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
