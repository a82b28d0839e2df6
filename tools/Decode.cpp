#include "tools/Decode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "rx/Receiver.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tools/CommandLine.h"
#include "tools/Interruption.h"
#include "tools/JsonText.h"
#include "tools/OutputPaths.h"
#include "tools/PngStrip.h"
#include "tools/TempOutput.h"
#include "tools/ToolViews.h"
#include "tools/WavFile.h"

namespace quellmark {
namespace {

// The waterfall's height is the number of slots, known before the first
// block, so its rows go straight into the PNG.
class StreamedImageSink : public StripRowSink {
public:
    explicit StreamedImageSink(PngStripWriter& writer) : writer_(writer) {}
    bool TakeRow(const Colour* pixels) override { return writer_.WriteRow(pixels, error); }
    std::string error;

private:
    PngStripWriter& writer_;
};

class SpoolSink : public StripRowSink {
public:
    explicit SpoolSink(StripSpool& spool) : spool_(spool) {}
    bool TakeRow(const Colour* pixels) override { return spool_.Append(pixels); }

private:
    StripSpool& spool_;
};

struct Acquisition {
    std::int64_t block;
    int phase;
};

std::string Without(std::string text, char dropped) {
    std::erase(text, dropped);
    return text;
}

void PrintPlain(std::ostream& out, const ToolViews& views) {
    out << "Validated Data: " << views.Text(TextView::Memo2) << '\n';
    out << "Valid Duplicates:\n" << Without(views.Text(TextView::Memo5), '\r');
    out << "Crude Data:\n" << views.Text(TextView::Memo1) << '\n';
}

void PrintJson(std::ostream& out, const ToolViews& views, std::int64_t blocks,
               const std::vector<Acquisition>& acquisitions) {
    std::string json = "{\"crude\": ";
    AppendJsonString(json, views.Text(TextView::Memo1));
    json += ", \"validated\": ";
    AppendJsonString(json, views.Text(TextView::Memo2));
    json += ", \"duplicates\": ";
    AppendJsonString(json, views.Text(TextView::Memo5));
    json += ", \"blocks\": " + std::to_string(blocks) + ", \"acquisitions\": [";
    for (std::size_t i = 0; i < acquisitions.size(); ++i) {
        if (i > 0) json += ", ";
        json += "{\"block\": " + std::to_string(acquisitions[i].block) +
                ", \"phase\": " + std::to_string(acquisitions[i].phase) + "}";
    }
    json += "]}\n";
    out << json;
}

}  // namespace

int RunDecode(const DecodeOptions& options, std::ostream& out, std::ostream& err) {
    if (options.sensitivity < 1 || options.sensitivity > 5)
        return Fail(err, options.inPath, "--sensitivity must be 1 to 5");
    if (options.background < 0 || options.background > 15)
        return Fail(err, options.inPath, "--background must be 0 to 15");

    if (options.waterfallPath) {
        const std::string problem = OutputProblem("--waterfall", *options.waterfallPath, {options.inPath});
        if (!problem.empty()) return Fail(err, *options.waterfallPath, problem);
    }
    if (options.symbolsPath) {
        std::string problem = OutputProblem("--symbols", *options.symbolsPath, {options.inPath});
        if (problem.empty() && options.waterfallPath)
            problem = OutputsClash("--symbols", *options.symbolsPath, "--waterfall", *options.waterfallPath);
        if (!problem.empty()) return Fail(err, *options.symbolsPath, problem);
    }

    std::string error;
    AudioReader reader;
    if (!reader.Open(options.inPath, error)) return Fail(err, options.inPath, error);
    const std::int64_t slots = reader.SlotCount();

    // Every output is opened before any work, so that a bad path is reported
    // before the (possibly long) run.
    TempOutput waterfallFile;
    PngStripWriter waterfallWriter;
    StreamedImageSink waterfallSink(waterfallWriter);
    const bool writeWaterfall = options.waterfallPath && slots > 0;
    if (options.waterfallPath && slots == 0)
        err << "quellmark-modem: " << *options.waterfallPath << ": not written: the audio file holds no samples\n";
    if (writeWaterfall) {
        const std::string& path = *options.waterfallPath;
        if (!waterfallFile.Create(path, error)) return Fail(err, path, error);
        if (!waterfallFile.Stream()) return Fail(err, path, "cannot write output");
        if (!waterfallWriter.Begin(waterfallFile.Stream(), kWaterfallWidth, static_cast<int>(slots), error))
            return Fail(err, path, error);
    }
    TempOutput symbolsFile;
    StripSpool symbolSpool;
    SpoolSink symbolSink(symbolSpool);
    if (options.symbolsPath) {
        const std::string& path = *options.symbolsPath;
        if (!symbolsFile.Create(path, error)) return Fail(err, path, error);
        if (!symbolSpool.Open(kSymbolStripWidth, error)) return Fail(err, path, error);
    }

    std::unique_ptr<Receiver> standard;
    std::unique_ptr<EnhancedReceiver> enhanced;
    if (options.receiver == ReceiverChoice::Enhanced) {
        enhanced = std::make_unique<EnhancedReceiver>(options.techniques);
        enhanced->SetWaterfallSensitivity(options.sensitivity);
    } else {
        standard = std::make_unique<Receiver>();
        standard->SetWaterfallSensitivity(options.sensitivity);
        standard->SetBackgroundFactor(options.background);
    }
    ToolViews views;
    if (writeWaterfall) views.SetRowSink(Strip::Image1, &waterfallSink);
    if (options.symbolsPath) views.SetRowSink(Strip::Image3, &symbolSink);

    std::vector<Acquisition> acquisitions;
    std::array<std::int16_t, kBlockSize> slot{};
    for (std::int64_t block = 0; block < slots; ++block) {
        if (TerminationPending()) return Fail(err, options.inPath, kInterruptedText);
        if (!reader.ReadSlot(slot.data(), error)) return Fail(err, options.inPath, error);
        const BlockReport report =
            enhanced ? enhanced->ProcessSlot(slot.data(), views) : standard->ProcessSlot(slot.data(), views);
        if (report.acquired) acquisitions.push_back({block, report.symbolPhase});
        if (!views.SinksHealthy()) break;
    }
    views.FlushStrips();
    if (!views.SinksHealthy()) {
        if (writeWaterfall && !waterfallSink.error.empty()) return Fail(err, *options.waterfallPath, waterfallSink.error);
        return Fail(err, options.symbolsPath.value_or(options.inPath), "cannot spool the symbol strip");
    }

    if (writeWaterfall) {
        const std::string& path = *options.waterfallPath;
        if (!waterfallWriter.End(error)) return Fail(err, path, error);
        if (!waterfallFile.Commit(error)) return Fail(err, path, error);
    }
    if (options.symbolsPath) {
        const std::string& path = *options.symbolsPath;
        if (symbolSpool.Rows() == 0) {
            err << "quellmark-modem: " << path << ": not written: no symbol was decoded\n";
            symbolsFile.Discard();
        } else {
            PngStripWriter symbolsWriter;
            if (!symbolsFile.Stream()) return Fail(err, path, "cannot write output");
            if (!symbolsWriter.Begin(symbolsFile.Stream(), kSymbolStripWidth, static_cast<int>(symbolSpool.Rows()),
                                     error) ||
                !symbolSpool.Replay(symbolsWriter, error) || !symbolsWriter.End(error) || !symbolsFile.Commit(error))
                return Fail(err, path, error);
        }
    }

    if (options.json)
        PrintJson(out, views, slots, acquisitions);
    else
        PrintPlain(out, views);
    return 0;
}

}  // namespace quellmark
