#include <QImage>
#include <gtest/gtest.h>

#include "station/window/WaterfallHistory.h"
#include "tests/operating/FakeClock.h"

namespace quellmark {
namespace {

constexpr int kWidth = 512;

// A strip row of noise around grey 230 (+-5), a weak ping 30 levels darker
// at columns 200 to 209 when asked, and a red mark at column 127.
void DrawRow(QImage& strip, int seed, bool ping) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(0));
    for (int x = 0; x < kWidth; ++x) {
        int grey = 230 + ((x * 7 + seed * 13) % 11) - 5;
        if (ping && x >= 200 && x < 210) grey -= 30;
        line[x] = qRgb(grey, grey, grey);
    }
    line[127] = qRgb(255, 0, 0);
}

TEST(WaterfallHistoryContrast, AWeakPingStandsOutOfTheLevelledNoise) {
    WaterfallHistory history(kWidth);
    QImage strip(kWidth, 1, QImage::Format_RGB32);
    for (int row = 0; row < 100; ++row) {
        DrawRow(strip, row, false);
        history.AddRow(strip, 0, fakes::Utc(12, 0, row * 0.186));
    }
    EXPECT_NEAR(history.NoiseFloor(), 230, 2);
    DrawRow(strip, 100, true);
    const QImage before = strip.copy();
    history.AddRow(strip, 0, fakes::Utc(12, 0, 18.6));
    EXPECT_EQ(strip, before) << "the strip is untouched";
    // In the strip the ping is 30 levels of 255 darker than the noise; in
    // the history it is near black on near white.
    for (int x = 200; x < 210; ++x) EXPECT_LE(history.NewestGrey(x), 40) << x;
    int light = 0;
    for (int x = 300; x < 400; ++x) light += history.NewestGrey(x) >= 160;
    EXPECT_GE(light, 90);
    EXPECT_EQ(history.NewestGrey(127), 255) << "the red mark keeps its red";
    // The ping does not move the floor.
    EXPECT_NEAR(history.NoiseFloor(), 230, 2);
}

}  // namespace
}  // namespace quellmark
