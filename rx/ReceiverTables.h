#pragma once
#include "core/Fft.h"
#include "core/Tables.h"

namespace quellmark {

// The fixed tables and transform plans the receive chain reads.
struct ReceiverTables {
    GreyPaletteTable greyPalette{};
    SymbolWindowTable symbolWindow{};
    TaperWindowTable taperWindow{};
    FftPlan<kBlockSize> analyse{+1};
    FftPlan<kBlockSize> synthesise{-1};
    FftPlan<16> analyseSymbol{+1};

    // Fills the palette, then the symbol window, then the taper window.
    void Fill() {
        FillGreyPalette(greyPalette);
        FillSymbolWindow(symbolWindow);
        FillTaperWindow(taperWindow);
    }
};

}  // namespace quellmark
