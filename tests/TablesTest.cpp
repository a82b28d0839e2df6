/*
 * Checks the window tables at their ends, peaks and flat parts, and the mapping from level to
 * grey.
 */
#include <gtest/gtest.h>

#include "core/Tables.h"

namespace quellmark {
namespace {

TEST(Tables, TaperWindowEndsAndFlatMiddle) {
    TaperWindowTable w;
    FillTaperWindow(w);
    EXPECT_NEAR(w[0], 2.87e-10, 0.01e-10);
    EXPECT_GT(w[0], 0.0f);
    EXPECT_NEAR(w[2047], 8.8e-20, 0.1e-20);
    EXPECT_GT(w[2047], 0.0f);
    // The flat part includes both 511 and 1535. Its value 1/32768 also scales 16-bit samples to
    // the range -1 to 1.
    for (int n = 511; n <= 1535; ++n) ASSERT_EQ(w[n], 1.0f / 32768.0f) << n;
    EXPECT_LT(w[510], 1.0f / 32768.0f);
    EXPECT_LT(w[1536], 1.0f / 32768.0f);
    for (int n = 1; n <= 510; ++n) ASSERT_GT(w[n], w[n - 1]);
}

TEST(Tables, SymbolWindow) {
    SymbolWindowTable w;
    FillSymbolWindow(w);
    EXPECT_EQ(w[0], 0.0f);
    EXPECT_FLOAT_EQ(w[4], 0.5f);
    EXPECT_EQ(w[8], 1.0f);
    EXPECT_NEAR(w[12], 0.5f, 1e-6);
    EXPECT_GT(w[15], 0.0f);
    // The values fit a raised cosine with period 16, so the last entry is about 0.038 and not
    // zero.
    EXPECT_LT(w[15], 0.05f);
}

TEST(Tables, PaletteAndIntensity) {
    GreyPaletteTable p;
    FillGreyPalette(p);
    EXPECT_EQ(p[0], 0x000000u);
    EXPECT_EQ(p[255], 0xFFFFFFu);
    EXPECT_EQ(p[0x12], 0x121212u);
    const struct { double level; Colour colour; } cases[] = {
        {0.0, 0xFFFFFF}, {0.99, 0xFFFFFF}, {1.0, 0xFEFEFE}, {-5.0, 0xFFFFFF},
        {254.99, 0x010101}, {255.9, 0x000000}, {300.0, 0x000000}, {1e30, 0x000000},
    };
    // Levels are truncated, limited to 0 to 255 and inverted: 254.99 becomes 254 and takes palette
    // entry 1.
    for (const auto& c : cases) EXPECT_EQ(IntensityColour(p, c.level), c.colour) << c.level;
}

}  // namespace
}  // namespace quellmark
