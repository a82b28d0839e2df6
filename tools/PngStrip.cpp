/*
 * Writes RGB strips as PNG, either row by row or by way of a temporary file when the height is not
 * known at the start. PngStripWriter wraps libpng and expects Begin, then WriteRow for as many
 * rows as announced, then End. StripSpool gathers rows with Append, Wrapped works out how they are
 * laid side by side, and Replay feeds the assembled rows to a writer begun with that layout's
 * width and height.
 */
#include "tools/PngStrip.h"

#include <csetjmp>
#include <algorithm>
#include <cstring>
#include <vector>

namespace quellmark {
namespace {

// Between and below the columns of a wrapped strip: white, as a strip is
// before anything is drawn.
constexpr Colour kGapColour = 0x00FFFFFF;

}  // namespace

// libpng requires that an error handler does not return. The message is copied into the object
// first, cut to 127 characters, because the jump abandons the frames below it.
void PngStripWriter::OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngStripWriter*>(png_get_error_ptr(png));
    std::snprintf(self->errorText_.data(), self->errorText_.size(), "%s", message);
    png_longjmp(png, 1);
}

PngStripWriter::~PngStripWriter() {
    if (png_) png_destroy_write_struct(&png_, &info_);
}

// Each entry point below keeps only plain data live across setjmp, as
// libpng reports errors by longjmp.
bool PngStripWriter::Begin(std::FILE* file, int width, int height, std::string& error) {
    width_ = width;
    rowBytes_.assign(3 * static_cast<std::size_t>(width), 0);
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngStripWriter::OnError, &PngStripWriter::OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
        error = "cannot write image: out of memory";
        return false;
    }
    // setjmp gives 0 at first and nonzero when OnError jumps back. Each entry point sets its own
    // target, since a jump into a function that has already returned is undefined.
    if (setjmp(png_jmpbuf(png_))) {
        error = std::string("cannot write image: ") + errorText_.data();
        return false;
    }
    png_init_io(png_, file);
    // libpng refuses images over a million rows unless told otherwise; the
    // symbol strip of an hour of signal is taller than that.
    png_set_user_limits(png_, 0x7FFFFFFF, 0x7FFFFFFF);
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_, info_);
    return true;
}

bool PngStripWriter::WriteRow(const Colour* pixels, std::string& error) {
    for (int x = 0; x < width_; ++x) {
        // The lowest byte is red: 0x00102030 is stored as 30 20 10.
        rowBytes_[3 * x] = static_cast<png_byte>(pixels[x] & 0xFF);
        rowBytes_[3 * x + 1] = static_cast<png_byte>((pixels[x] >> 8) & 0xFF);
        rowBytes_[3 * x + 2] = static_cast<png_byte>((pixels[x] >> 16) & 0xFF);
    }
    if (setjmp(png_jmpbuf(png_))) {
        error = std::string("cannot write image: ") + errorText_.data();
        return false;
    }
    png_write_row(png_, rowBytes_.data());
    return true;
}

bool PngStripWriter::End(std::string& error) {
    if (setjmp(png_jmpbuf(png_))) {
        error = std::string("cannot write image: ") + errorText_.data();
        return false;
    }
    png_write_end(png_, nullptr);
    return true;
}

StripSpool::~StripSpool() {
    if (file_) std::fclose(file_);
}

bool StripSpool::Open(int width, std::string& error) {
    width_ = width;
    // The system removes this file once it is closed, so the destructor's fclose is all the
    // cleanup needed.
    file_ = std::tmpfile();
    if (!file_) {
        error = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool StripSpool::Append(const Colour* pixels) {
    if (std::fwrite(pixels, sizeof(Colour), static_cast<std::size_t>(width_), file_) !=
        static_cast<std::size_t>(width_))
        return false;
    ++rows_;
    return true;
}

StripSpool::Layout StripSpool::Wrapped(int columnRows, int gap) const {
    Layout layout;
    layout.rows = rows_;
    // Rounds the column count up: 2500 rows with columnRows 1000 make 3 columns, the last one half
    // filled. Strips 100 wide with a gap of 4 then give a picture 308 wide.
    if (columnRows > 0 && rows_ > columnRows) {
        layout.rows = columnRows;
        layout.columns = (rows_ + columnRows - 1) / columnRows;
        layout.gap = gap;
    }
    return layout;
}

bool StripSpool::Replay(PngStripWriter& writer, const Layout& layout, std::string& error) {
    // Pushes buffered rows to the file, so that a failed late write is reported before any
    // reading. Appending has to be over by now, as the reads below move the file position.
    if (std::fflush(file_) != 0) {
        error = "cannot read back the spooled rows";
        return false;
    }
    const auto rowBytes = static_cast<long>(sizeof(Colour)) * width_;
    std::vector<Colour> row(static_cast<std::size_t>(layout.Width(width_)), kGapColour);
    for (long y = 0; y < layout.rows; ++y) {
        for (long c = 0; c < layout.columns; ++c) {
            Colour* piece = &row[static_cast<std::size_t>(c * (width_ + layout.gap))];
            // Picture row y joins one stored row from each column: with 1000 rows per column, y =
            // 0 takes rows 0, 1000 and 2000.
            const long spooled = c * layout.rows + y;
            if (spooled >= rows_) {
                // The row buffer is reused, so without this fill the unfilled part of the last
                // column would repeat pixels of the row above. The gaps are not written to and
                // keep their first white.
                std::fill(piece, piece + width_, kGapColour);
                continue;
            }
            if (std::fseek(file_, spooled * rowBytes, SEEK_SET) != 0 ||
                std::fread(piece, sizeof(Colour), static_cast<std::size_t>(width_), file_) !=
                    static_cast<std::size_t>(width_)) {
                error = "cannot read back the spooled rows";
                return false;
            }
        }
        if (!writer.WriteRow(row.data(), error)) return false;
    }
    return true;
}

}  // namespace quellmark
