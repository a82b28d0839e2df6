#pragma once
#include <QWidget>

#include "station/operating/InputLevel.h"

namespace quellmark {

// The audio input level for setting the receiver's audio: a bar of the RMS
// level from -60 to 0 dBFS, a tick at the peak, the peak in figures and a
// clipping mark that stays lit for a while after a sample reached full scale.
// Colours come from the palette, the clipping mark's from a pair that reads
// on light and dark themes.
class LevelMeter : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFloorDbfs = -60.0;
    // About 2 s of 0.186 s blocks.
    static constexpr int kClipHoldBlocks = 11;

    explicit LevelMeter(QWidget* parent = nullptr);

    void Show(const InputLevel& level);
    const InputLevel& Level() const { return level_; }
    bool ClipMarkLit() const { return clipHold_ > 0; }
    // "-23.4 dBFS", as drawn.
    QString Figure() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InputLevel level_;
    int clipHold_ = 0;
};

}  // namespace quellmark
