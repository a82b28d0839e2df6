/*
 * Decodes audio to waterfall and symbol PNG images, reads them back with libpng and compares
 * pixels. For the waterfall, StripRecorder replays the same audio through a Receiver and keeps the
 * strip a window would show, which must equal the newest rows of the image. Other tests cover
 * overload rows, silence and the wrapping of a long strip into side-by-side columns, the last both
 * on StripSpool directly and through RunDecode.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "rx/Receiver.h"
#include "tests/tool/ToolTestSupport.h"
#include "tools/Decode.h"
#include "tools/Encode.h"
#include "tools/PngStrip.h"

namespace quellmark {
namespace {

using tooltest::ScratchDir;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // 0x00BBGGRR
    // Pixels are stored row by row from the top. There is no range check, so callers compare the
    // image size first.
    Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A file that cannot be opened as PNG adds a test failure and gives a 0 by 0 image.
Image ReadPng(const std::string& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << path << ": " << png.message;
        return image;
    }
    // The format must be set between the two read calls: PNG_IMAGE_SIZE computes the buffer size
    // from it, and the final read converts to it.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) << png.message;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // Three bytes in the order red, green, blue make one Colour with red lowest: 255, 0, 0 becomes
    // 0x000000FF.
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        image.pixels.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16));
    return image;
}

// The window's strip: scrolling copies rows up and leaves the bottom row's
// old pixels in place.
struct StripRecorder : ReceiverViews {
    std::vector<Colour> waterfall = std::vector<Colour>(kWaterfallWidth * kWaterfallHeight, 0x00FFFFFF);
    // Counts scrolls of Image3; the symbol image must have as many rows.
    int symbolScrolls = 0;
    void InsertText(TextView, std::string_view) override {}
    void ClearText(TextView) override {}
    void ScrollStrip(Strip s) override {
        if (s == Strip::Image3) {
            ++symbolScrolls;
            return;
        }
        // Moves all rows up by one and drops the top one. The ranges overlap, which std::copy
        // allows here because the destination starts before the source.
        std::copy(waterfall.begin() + kWaterfallWidth, waterfall.end(), waterfall.begin());
    }
    void SetPixel(Strip s, int x, int y, Colour c) override {
        if (s == Strip::Image1) waterfall[static_cast<std::size_t>(y) * kWaterfallWidth + x] = c;
    }
    void SetIndicator(Indicator, bool) override {}
};

// Looks only at the first kColumns columns; anything to the right of them does not count.
bool IsOverloadRow(const Image& image, int y) {
    for (int x = 0; x < kColumns; ++x)
        if (image.At(x, y) != kRed) return false;
    return true;
}

TEST(PngOutput, WaterfallHasOneRowPerBlockWithMarkersInTheStripsColours) {
    ScratchDir dir;
    EncodeOptions encode;
    encode.outPath = dir / "hello.wav";
    encode.text = "HELLO WORLD";
    encode.blocks = 40;
    std::ostringstream out, err;
    ASSERT_EQ(RunEncode(encode, err), 0);
    DecodeOptions decode;
    decode.inPath = encode.outPath;
    decode.waterfallPath = dir / "waterfall.png";
    decode.symbolsPath = dir / "symbols.png";
    ASSERT_EQ(RunDecode(decode, out, err), 0) << err.str();

    const Image waterfall = ReadPng(*decode.waterfallPath);
    ASSERT_EQ(waterfall.width, 512);
    ASSERT_EQ(waterfall.height, 42);
    int signalRows = 0;
    for (int y = 0; y < waterfall.height; ++y) {
        EXPECT_EQ(waterfall.At(511, y), 0x00FFFFFFu) << y;
        // An overload row is red at column 128 as well and would fail the check below that this
        // column is not red.
        if (IsOverloadRow(waterfall, y)) continue;
        for (int x : {127, 255, 383}) EXPECT_EQ(waterfall.At(x, y), kRed) << x << "," << y;
        EXPECT_NE(waterfall.At(128, y), kRed);
        if (waterfall.At(128, y) != 0x00FFFFFFu) ++signalRows;
    }
    EXPECT_GE(signalRows, 38);  // the dash tone darkens column 128 once the signal starts
    EXPECT_EQ(waterfall.At(128, 0), 0x00FFFFFFu);  // the primed silence

    // The newest 20 rows are exactly what the window's strip shows at the end.
    const auto audio = tooltest::ReadAudio(encode.outPath);
    auto receiver = std::make_unique<Receiver>();
    StripRecorder strip;
    // One Receiver takes all blocks in order, so its state carries over from block to block. The
    // stride assumes a sample count that is a multiple of kBlockSize.
    for (std::size_t at = 0; at < audio.samples.size(); at += kBlockSize)
        receiver->ProcessSlot(&audio.samples[at], strip);
    // Strip row 0 matches image row 42 - 20 = 22, and strip row 19 matches the last row, 41.
    for (int y = 0; y < kWaterfallHeight; ++y)
        for (int x = 0; x < kWaterfallWidth; ++x)
            ASSERT_EQ(waterfall.At(x, waterfall.height - kWaterfallHeight + y),
                      strip.waterfall[static_cast<std::size_t>(y) * kWaterfallWidth + x])
                << x << "," << y;

    const Image symbols = ReadPng(*decode.symbolsPath);
    EXPECT_EQ(symbols.width, 16);
    EXPECT_EQ(symbols.height, strip.symbolScrolls);
    EXPECT_EQ(symbols.height % 64, 0);
    EXPECT_GT(symbols.height, 0);
}

TEST(PngOutput, OverloadTurnsTheWholeRowRed) {
    ScratchDir dir;
    // Audio written directly has no primed blocks in front, so six blocks give six rows.
    std::vector<std::int16_t> audio(6 * kBlockSize, 0);
    audio[3 * kBlockSize] = 32767;  // kept by the decimation: rows 3 and 4
    tooltest::WriteAudio(dir / "clip.wav", audio, 1, 11025);
    DecodeOptions decode;
    decode.inPath = dir / "clip.wav";
    decode.waterfallPath = dir / "w.png";
    decode.symbolsPath = dir / "s.png";
    std::ostringstream out, err;
    ASSERT_EQ(RunDecode(decode, out, err), 0) << err.str();
    const Image waterfall = ReadPng(*decode.waterfallPath);
    ASSERT_EQ(waterfall.height, 6);
    for (int y = 0; y < 6; ++y) EXPECT_EQ(IsOverloadRow(waterfall, y), y == 3 || y == 4) << y;
    // Silence decodes no symbol: the symbol image is not written, and that is said.
    EXPECT_FALSE(std::filesystem::exists(*decode.symbolsPath));
    EXPECT_NE(err.str().find("s.png: not written"), std::string::npos);
}

TEST(PngOutput, SpooledStripWrapsIntoColumnsOldestFirst) {
    ScratchDir dir;
    StripSpool spool;
    std::string error;
    ASSERT_TRUE(spool.Open(2, error)) << error;
    // Row n holds the colours n and n + 0x100, so a misplaced pixel shows which row and column it
    // came from.
    for (Colour row = 1; row <= 7; ++row) {
        const std::array<Colour, 2> pixels{row, row + 0x100};
        ASSERT_TRUE(spool.Append(pixels.data()));
    }
    // Seven rows with at most 3 to a column need 3 columns. With strips 2 pixels wide and gaps of
    // 1, the width is 3 * 2 + 2 * 1 = 8.
    const StripSpool::Layout layout = spool.Wrapped(3, 1);
    ASSERT_EQ(layout.rows, 3);
    ASSERT_EQ(layout.columns, 3);
    ASSERT_EQ(layout.Width(2), 8);
    {
        std::FILE* file = std::fopen((dir / "wrapped.png").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        PngStripWriter writer;
        // The steps must run in this order. The chain stops at the first failure, so error still
        // holds that step's message.
        EXPECT_TRUE(writer.Begin(file, layout.Width(2), 3, error) && spool.Replay(writer, layout, error) &&
                    writer.End(error))
            << error;
        // Closing flushes buffered bytes to disk, so it has to happen before the image is read
        // back.
        std::fclose(file);
    }
    const Image image = ReadPng(dir / "wrapped.png");
    constexpr Colour W = 0x00FFFFFF;
    // Rows run down a column before the next column starts. Row 7 stands alone in the third, and
    // the two places under it stay white.
    const std::vector<Colour> expected{1, 0x101, W, 4, 0x104, W, 7, 0x107,  //
                                       2, 0x102, W, 5, 0x105, W, W, W,      //
                                       3, 0x103, W, 6, 0x106, W, W, W};
    EXPECT_EQ(image.pixels, expected);
    // A limit equal to the row count still gives one column, and a limit of 0 keeps all seven rows
    // together.
    EXPECT_EQ(spool.Wrapped(7, 1).columns, 1);
    EXPECT_EQ(spool.Wrapped(0, 1).rows, 7);
}

TEST(PngOutput, LongSymbolStripIsWrittenInColumns) {
    ScratchDir dir;
    EncodeOptions encode;
    encode.outPath = dir / "long.wav";
    encode.text = "HELLO WORLD";
    encode.blocks = 150;
    std::ostringstream out, err;
    ASSERT_EQ(RunEncode(encode, err), 0);
    DecodeOptions decode;
    decode.inPath = encode.outPath;
    decode.symbolsPath = dir / "symbols.png";
    ASSERT_EQ(RunDecode(decode, out, err), 0) << err.str();
    const Image symbols = ReadPng(*decode.symbolsPath);
    // About 64 symbols a block: over 8192 rows, so three columns.
    EXPECT_EQ(symbols.height, 4096);
    // The strips cover x 0 to 15, 18 to 33 and 36 to 51, which leaves 16, 17, 34 and 35 as the
    // white gaps checked below.
    EXPECT_EQ(symbols.width, 3 * 16 + 2 * 2);
    for (int y = 0; y < symbols.height; ++y)
        for (int x : {16, 17, 34, 35}) ASSERT_EQ(symbols.At(x, y), 0x00FFFFFFu) << x << "," << y;
}

}  // namespace
}  // namespace quellmark
