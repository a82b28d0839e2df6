/*
 * Fills the lookup tables in place and maps drawing levels to colours; IntensityColour needs a
 * palette that FillGreyPalette has already filled.
 */
#include "core/Tables.h"

#include <cmath>

#include "core/Fft.h"

namespace quellmark {

void FillGreyPalette(GreyPaletteTable& palette) {
    // 65793 is 0x010101, so i lands in all three colour bytes: 128 gives 0x808080.
    for (int i = 0; i < 256; ++i) palette[i] = static_cast<Colour>(i) * 65793u;
}

void FillSymbolWindow(SymbolWindowTable& window) {
    for (int k = 0; k < 16; ++k) {
        const double angle = k * kFullCircle * (1.0 / 16.0);
        window[k] = static_cast<float>(0.5 * (1.0 - std::cos(angle)));
    }
}

void FillTaperWindow(TaperWindowTable& window) {
    constexpr double kScale = 1.0 / 32768.0;
    auto raisedCosine = [](int k) {
        return static_cast<float>((1.0 - std::cos(k * kFullCircle / kHalfBlock)) * 0.5 * kScale);
    };
    // Starting at n + 1 skips the zero at k = 0; the rise stops at k = 511, just below full scale.
    for (int n = 0; n <= 510; ++n) window[n] = raisedCosine(n + 1);
    for (int n = 511; n <= 1534; ++n) window[n] = static_cast<float>(kScale);
    // The fall resumes at k = 512, the cosine's peak, and ends near zero at k = 1024.
    for (int n = 1535; n < kBlockSize; ++n) window[n] = raisedCosine(n - 1023);
}

Colour IntensityColour(const GreyPaletteTable& palette, double level) {
    // Compare before converting so that huge or NaN levels cannot overflow the cast.
    int v;
    // NaN fails the comparison, so the negation sends it to level 0.
    if (!(level >= 1.0)) v = 0;
    else if (level >= 255.0) v = 255;
    else v = static_cast<int>(level);
    return palette[255 - v];
}

}  // namespace quellmark
