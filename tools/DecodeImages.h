#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "tools/Decode.h"
#include "tools/PngStrip.h"
#include "tools/TempOutput.h"
#include "tools/ToolViews.h"

namespace quellmark {

// The symbol strip is wrapped into columns of at most this many rows, left
// to right, so that a long recording gives a picture viewers open: ten
// minutes of signal (over 200,000 symbols) make about 50 columns.
inline constexpr int kSymbolColumnRows = 4096;
// White columns between two columns of the wrapped symbol strip.
inline constexpr int kSymbolColumnGap = 2;

// The pictures a decode writes. The waterfall goes straight into its PNG
// when the number of slots is known before the run, and through a spool
// otherwise; the symbol strip, whose height is never known in advance, is
// always spooled. Each output is opened before any work.
class DecodeImages {
public:
    DecodeImages() = default;
    DecodeImages(const DecodeImages&) = delete;
    DecodeImages& operator=(const DecodeImages&) = delete;

    // On failure `file` names the output and `error` the problem.
    bool Open(const DecodeOptions& options, std::optional<std::int64_t> slots, std::ostream& err, std::string& file,
              std::string& error);
    void Attach(ToolViews& views);
    // After the run (and FlushStrips): writes and keeps each picture that has
    // rows; a note on `err` names each one that has none.
    bool Finish(std::ostream& err, std::string& file, std::string& error);
    // After the views reported a sink failure: which output and why.
    void Failure(std::string& file, std::string& error) const;

private:
    class StreamedSink : public StripRowSink {
    public:
        explicit StreamedSink(PngStripWriter& writer) : writer_(writer) {}
        bool TakeRow(const Colour* pixels) override { return writer_.WriteRow(pixels, error_); }
        const std::string& Error() const { return error_; }

    private:
        PngStripWriter& writer_;
        std::string error_;
    };

    class SpoolSink : public StripRowSink {
    public:
        explicit SpoolSink(StripSpool& spool) : spool_(spool) {}
        bool TakeRow(const Colour* pixels) override { return spool_.Append(pixels); }

    private:
        StripSpool& spool_;
    };

    bool WriteSpooled(TempOutput& file, StripSpool& spool, int width, int columnRows, std::string& error);

    std::optional<std::string> waterfallPath_;
    std::optional<std::string> symbolsPath_;
    bool waterfallStreamed_ = false;
    TempOutput waterfallFile_;
    PngStripWriter waterfallWriter_;
    StreamedSink waterfallStream_{waterfallWriter_};
    StripSpool waterfallSpool_;
    SpoolSink waterfallSpoolSink_{waterfallSpool_};
    TempOutput symbolsFile_;
    StripSpool symbolSpool_;
    SpoolSink symbolSink_{symbolSpool_};
};

}  // namespace quellmark
