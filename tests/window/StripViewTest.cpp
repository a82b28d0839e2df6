/*
 * Checks the pixel strips in three steps: the conversion of engine colours to Qt colours, a small
 * strip on its own, and the strips of the real window reached through its views. Drawing goes into
 * an image that Picture returns, so the tests compare pixels there and need nothing on the screen.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include "station/window/StripView.h"
#include "station/window/TForm1.h"
#include "station/window/WindowViews.h"

namespace quellmark {
namespace {

// Engine colours hold red in the lowest byte and blue in the third, the reverse of QRgb:
// 0x00123456 is red 0x56, green 0x34, blue 0x12.
TEST(StripColourTest, EngineColoursBecomeQtColours) {
    const struct {
        Colour engine;
        QRgb qt;
    } cases[] = {
        {0x000000FFu, qRgb(255, 0, 0)},     {0x0000FF00u, qRgb(0, 255, 0)},
        {0x00FF0000u, qRgb(0, 0, 255)},     {0x00123456u, qRgb(0x56, 0x34, 0x12)},
        {0x00FFFFFFu, qRgb(255, 255, 255)}, {0x00000000u, qRgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_EQ(ToQRgb(c.engine), c.qt);
    }
}

class StripViewTest : public ::testing::Test {
protected:
    // A small strip whose rows are told apart by their colour.
    void PaintRows() {
        // Row y gets grey level y + 1, so the three rows hold levels 1, 2 and 3.
        for (int y = 0; y < strip.Picture().height(); ++y)
            for (int x = 0; x < strip.Picture().width(); ++x)
                strip.SetPixel(x, y, static_cast<Colour>(0x010101u * static_cast<unsigned>(y + 1)));
    }
    QRgb Row(int y) const { return strip.Picture().pixel(0, y); }
    static QRgb Grey(int level) { return qRgb(level, level, level); }

    QWidget parent;
    StripView strip{4, 3, &parent};
};

TEST_F(StripViewTest, StartsWhiteAtItsOwnSize) {
    EXPECT_EQ(strip.Picture().size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(strip.Picture().pixel(x, y), qRgb(255, 255, 255));
}

TEST_F(StripViewTest, ScrollCopiesRowsUpAndKeepsTheBottomRow) {
    PaintRows();
    // Levels 1, 2, 3 become 2, 3, 3, and the second scroll makes them 3, 3, 3.
    strip.ScrollUp();
    EXPECT_EQ(Row(0), Grey(2));
    EXPECT_EQ(Row(1), Grey(3));
    EXPECT_EQ(Row(2), Grey(3));  // not cleared: the next line overwrites it
    strip.ScrollUp();
    EXPECT_EQ(Row(0), Grey(3));
    EXPECT_EQ(Row(1), Grey(3));
}

TEST_F(StripViewTest, SetPixelTouchesOnePixelAndClipsOutside) {
    strip.SetPixel(2, 1, 0x000000FFu);
    EXPECT_EQ(strip.Picture().pixel(2, 1), qRgb(255, 0, 0));
    // A deep copy, so the drawing below cannot change it too. Each position tried lies one step
    // outside the 4 by 3 picture.
    const QImage before = strip.Picture().copy();
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, -1}, std::pair{0, 3}})
        strip.SetPixel(x, y, 0);
    EXPECT_EQ(strip.Picture(), before);
    int changed = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) changed += strip.Picture().pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(changed, 1);
}

// The window's strips are the engine's sizes and are reached through the views.
TEST(WindowStripsTest, ViewsDrawIntoTheWindowStrips) {
    TForm1 form;
    WindowViews views(form);
    EXPECT_EQ(form.StripFor(Strip::Image1).Picture().size(), QSize(kWaterfallWidth, kWaterfallHeight));
    EXPECT_EQ(form.StripFor(Strip::Image3).Picture().size(),
              QSize(kSymbolStripWidth, kSymbolStripHeight));
    // Column 511 and row 19 are the last of this strip, so the scroll must leave the pixel in row
    // 18 and in row 19.
    views.SetPixel(Strip::Image1, 511, 19, 0x0000FF00u);
    views.ScrollStrip(Strip::Image1);
    EXPECT_EQ(form.StripFor(Strip::Image1).Picture().pixel(511, 18), qRgb(0, 255, 0));
    EXPECT_EQ(form.StripFor(Strip::Image1).Picture().pixel(511, 19), qRgb(0, 255, 0));
    views.SetPixel(Strip::Image3, 15, 280, 0x00FF0000u);
    EXPECT_EQ(form.StripFor(Strip::Image3).Picture().pixel(15, 280), qRgb(0, 0, 255));
    // The blue pixel went to Image3 alone; this one lies in the same column of the other strip.
    EXPECT_EQ(form.StripFor(Strip::Image1).Picture().pixel(15, 19), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace quellmark
