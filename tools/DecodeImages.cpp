/*
 * Carries the waterfall and symbol strips from the views into PNG files. Open creates each output
 * and readies its writer or spool, Attach connects the matching sinks, and Finish completes and
 * commits the files. They must be called in that order, since the later steps act on the paths and
 * mode Open stored. After a sink failure, Failure is called in place of Finish.
 */
#include "tools/DecodeImages.h"

namespace quellmark {

bool DecodeImages::Open(const DecodeOptions& options, std::optional<std::int64_t> slots, std::ostream& err,
                        std::string& file, std::string& error) {
    // With a known count of zero, waterfallPath_ stays empty, so the later methods skip the
    // picture and no file is created for it.
    if (options.waterfallPath && slots && *slots == 0) {
        err << "quellmark-modem: " << *options.waterfallPath << ": not written: the audio file holds no samples\n";
    } else if (options.waterfallPath) {
        waterfallPath_ = options.waterfallPath;
        // Set before the first step that can fail, so that the caller's message names this output.
        file = *waterfallPath_;
        if (!waterfallFile_.Create(file, error)) return false;
        waterfallStreamed_ = slots.has_value();
        if (waterfallStreamed_) {
            if (!waterfallFile_.Stream()) {
                error = "cannot write output";
                return false;
            }
            // A PNG states its height ahead of its rows, so streaming needs the slot count now:
            // the waterfall has one row per slot.
            if (!waterfallWriter_.Begin(waterfallFile_.Stream(), kWaterfallWidth, static_cast<int>(*slots), error))
                return false;
        } else if (!waterfallSpool_.Open(kWaterfallWidth, error)) {
            return false;
        }
    }
    if (options.symbolsPath) {
        symbolsPath_ = options.symbolsPath;
        file = *symbolsPath_;
        if (!symbolsFile_.Create(file, error)) return false;
        if (!symbolSpool_.Open(kSymbolStripWidth, error)) return false;
    }
    return true;
}

void DecodeImages::Attach(ToolViews& views) {
    // The two sinks are sibling classes, so the casts give both branches of the conditional a
    // common pointer type.
    if (waterfallPath_)
        views.SetRowSink(Strip::Waterfall, waterfallStreamed_ ? static_cast<StripRowSink*>(&waterfallStream_)
                                                           : static_cast<StripRowSink*>(&waterfallSpoolSink_));
    if (symbolsPath_) views.SetRowSink(Strip::Symbols, &symbolSink_);
}

void DecodeImages::Failure(std::string& file, std::string& error) const {
    // The streaming sink keeps the writer's error text, whereas a spool sink passes on only a
    // bool, which leaves a general message for that case.
    if (waterfallPath_ && waterfallStreamed_ && !waterfallStream_.Error().empty()) {
        file = *waterfallPath_;
        error = waterfallStream_.Error();
        return;
    }
    file = symbolsPath_.value_or(waterfallPath_.value_or(""));
    error = "cannot spool the strip";
}

bool DecodeImages::Finish(std::ostream& err, std::string& file, std::string& error) {
    if (waterfallPath_) {
        file = *waterfallPath_;
        if (waterfallStreamed_) {
            // Commit runs only if End succeeded, so an unfinished PNG is not kept.
            if (!waterfallWriter_.End(error) || !waterfallFile_.Commit(error)) return false;
        } else if (waterfallSpool_.Rows() == 0) {
            err << "quellmark-modem: " << file << ": not written: the audio file holds no samples\n";
            waterfallFile_.Discard();
        } else if (!WriteSpooled(waterfallFile_, waterfallSpool_, kWaterfallWidth, 0, error)) {
            return false;
        }
    }
    if (symbolsPath_) {
        file = *symbolsPath_;
        if (symbolSpool_.Rows() == 0) {
            err << "quellmark-modem: " << file << ": not written: no symbol was decoded\n";
            symbolsFile_.Discard();
        } else if (!WriteSpooled(symbolsFile_, symbolSpool_, kSymbolStripWidth, kSymbolColumnRows, error)) {
            return false;
        }
    }
    return true;
}

bool DecodeImages::WriteSpooled(TempOutput& file, StripSpool& spool, int width, int columnRows, std::string& error) {
    if (!file.Stream()) {
        error = "cannot write output";
        return false;
    }
    PngStripWriter writer;
    // The waterfall passes 0 rows per column and the symbol strip 4096, which puts 10000 rows into
    // columns of 4096, 4096 and 1808.
    const StripSpool::Layout layout = spool.Wrapped(columnRows, kSymbolColumnGap);
    // The chain stops at the first step that fails, and Commit stands last so that only a fully
    // written picture is kept.
    return writer.Begin(file.Stream(), layout.Width(width), static_cast<int>(layout.rows), error) &&
           spool.Replay(writer, layout, error) && writer.End(error) && file.Commit(error);
}

}  // namespace quellmark
