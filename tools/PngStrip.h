#pragma once
#include <png.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "rx/ReceiverViews.h"

namespace quellmark {

// Writes a strip picture as an 8-bit RGB PNG one row at a time, so that no
// more than one row is ever held. Colours come in the views' 0x00BBGGRR layout.
class PngStripWriter {
public:
    PngStripWriter() = default;
    PngStripWriter(const PngStripWriter&) = delete;
    PngStripWriter& operator=(const PngStripWriter&) = delete;
    ~PngStripWriter();

    bool Begin(std::FILE* file, int width, int height, std::string& error);
    bool WriteRow(const Colour* pixels, std::string& error);
    bool End(std::string& error);

private:
    static void OnError(png_structp png, png_const_charp message);
    static void OnWarning(png_structp, png_const_charp) {}

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int width_ = 0;
    std::vector<png_byte> rowBytes_;  // sized once by Begin
    std::array<char, 128> errorText_{};
};

// Rows of a strip whose height is not known in advance, kept in an anonymous
// temporary file until the picture can be written.
class StripSpool {
public:
    StripSpool() = default;
    StripSpool(const StripSpool&) = delete;
    StripSpool& operator=(const StripSpool&) = delete;
    ~StripSpool();

    // How the spooled rows make a picture: `rows` high, in `columns` of
    // that many rows side by side (oldest at the top of the leftmost), with
    // `gap` white columns of pixels between them.
    struct Layout {
        long rows = 0;
        long columns = 1;
        int gap = 0;
        int Width(int stripWidth) const { return static_cast<int>(columns * stripWidth + (columns - 1) * gap); }
    };

    bool Open(int width, std::string& error);
    bool Append(const Colour* pixels);
    long Rows() const { return rows_; }
    // One column, or columns of at most `columnRows` rows (0: one column).
    Layout Wrapped(int columnRows, int gap) const;
    // Writes every spooled row in `layout`.
    bool Replay(PngStripWriter& writer, const Layout& layout, std::string& error);

private:
    std::FILE* file_ = nullptr;
    int width_ = 0;
    long rows_ = 0;
};

}  // namespace quellmark
