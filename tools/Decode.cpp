/*
 * Checks the options of one decode, feeds the recording slot by slot through a receiver and prints
 * what was collected, as plain text or as one JSON object. Options and output paths are refused
 * before the input is opened; the images are opened after it, since they need its slot count. The
 * receiver writes texts and picture rows to the views, while its report on each block goes to the
 * optional lists of copies, pings and messages. Printing comes last, once the pictures are
 * finished, so a failed run writes nothing to `out`.
 */
#include "tools/Decode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "rx/choice/MakeReceiver.h"
#include "io/audiofile/AudioReader.h"
#include "tools/CommandLine.h"
#include "tools/ExpectOption.h"
#include "tools/DecodeImages.h"
#include "tools/Interruption.h"
#include "tools/JsonText.h"
#include "tools/OutputPaths.h"
#include "tools/MessageReport.h"
#include "tools/PingReport.h"
#include "tools/ToolViews.h"

namespace quellmark {
namespace {

// A block whose report said `acquired`: `block` is the 0-based slot index in the file, `phase` the
// symbol phase of that report.
struct Acquisition {
    std::int64_t block;
    int phase;
};

std::string Without(std::string text, char dropped) {
    std::erase(text, dropped);
    return text;
}

// The frames copied from expected messages (10 characters each), only with --expect.
using ExpectedCopies = std::optional<std::vector<std::string>>;

void PrintPlain(std::ostream& out, const ToolViews& views, const PingReport* pings, const MessageReport* messages,
                const ExpectedCopies& copies) {
    out << "Validated Data: " << views.Text(TextView::ValidatedLine) << '\n';
    // Carriage returns are dropped only in this form; PrintJson keeps them as \r escapes.
    out << "Valid Duplicates:\n" << Without(views.Text(TextView::Duplicates), '\r');
    if (copies) {
        out << "Expected Copies:\n";
        for (const std::string& frame : *copies) out << frame << '\n';
    }
    out << "Crude Data:\n" << views.Text(TextView::CrudeText) << '\n';
    if (pings) pings->PrintTable(out);
    if (messages) messages->PrintTable(out);
}

// Builds the object in one string and writes it once. The expected copies and the messages bring
// their own leading comma, so they must follow the fixed fields and precede the closing brace.
void PrintJson(std::ostream& out, const ToolViews& views, std::int64_t blocks,
               const std::vector<Acquisition>& acquisitions, const PingReport* pings, const MessageReport* messages,
               const ExpectedCopies& copies) {
    std::string json = "{\"crude\": ";
    AppendJsonString(json, views.Text(TextView::CrudeText));
    json += ", \"validated\": ";
    AppendJsonString(json, views.Text(TextView::ValidatedLine));
    json += ", \"duplicates\": ";
    AppendJsonString(json, views.Text(TextView::Duplicates));
    json += ", \"blocks\": " + std::to_string(blocks) + ", \"acquisitions\": [";
    for (std::size_t i = 0; i < acquisitions.size(); ++i) {
        if (i > 0) json += ", ";
        json += "{\"block\": " + std::to_string(acquisitions[i].block) +
                ", \"phase\": " + std::to_string(acquisitions[i].phase) + "}";
    }
    json += "]";
    if (copies) {
        json += ", \"expected\": [";
        for (std::size_t i = 0; i < copies->size(); ++i) {
            if (i > 0) json += ", ";
            AppendJsonString(json, (*copies)[i]);
        }
        json += "]";
    }
    if (pings) pings->AppendJson(json);
    if (messages) messages->AppendJson(json);
    json += "}\n";
    out << json;
}

// Picks the expected copies out of the report's frames, where they stand just before the combined
// ones at the end. With 5 frames, 1 combined and 2 expected, `first` is 5 - 3 = 2, so frames 2 and
// 3 are taken and frame 4 is left. The two counts together must not exceed the number of frames,
// or the unsigned subtraction wraps.
void AddExpectedCopies(const BlockReport& report, std::vector<std::string>& copies) {
    const std::size_t count = report.frames.size() / kFrameLength;
    const std::size_t first = count - static_cast<std::size_t>(report.combinedFrames + report.expectedFrames);
    for (std::size_t i = first; i < first + static_cast<std::size_t>(report.expectedFrames); ++i)
        copies.emplace_back(report.frames.substr(i * kFrameLength, kFrameLength));
}

}  // namespace

int RunDecode(const DecodeOptions& options, std::ostream& out, std::ostream& err) {
    if (options.sensitivity < 1 || options.sensitivity > 5)
        return Fail(err, options.inPath, "--sensitivity must be 1 to 5");
    if (options.background < 0 || options.background > 15)
        return Fail(err, options.inPath, "--background must be 0 to 15");
    if (const std::string problem = ToleranceProblem(options.toleranceHz); !problem.empty())
        return Fail(err, options.inPath, problem);
    if (!options.expect.empty() && options.receiver != ReceiverChoice::Enhanced)
        return Fail(err, options.inPath, "--expect needs --receiver enhanced");

    // The input path is passed along so that a picture cannot replace the recording it is made
    // from.
    if (options.waterfallPath) {
        const std::string problem = OutputProblem("--waterfall", *options.waterfallPath, ".png", {options.inPath});
        if (!problem.empty()) return Fail(err, *options.waterfallPath, problem);
    }
    if (options.symbolsPath) {
        std::string problem = OutputProblem("--symbols", *options.symbolsPath, ".png", {options.inPath});
        if (problem.empty() && options.waterfallPath)
            problem = OutputsClash("--symbols", *options.symbolsPath, "--waterfall", *options.waterfallPath);
        if (!problem.empty()) return Fail(err, *options.symbolsPath, problem);
    }

    std::string error;
    AudioReader reader;
    if (!reader.Open(options.inPath, error, options.channel)) return Fail(err, options.inPath, error);
    if (!reader.ConversionNote().empty())
        err << "quellmark-modem: " << options.inPath << ": note: " << reader.ConversionNote() << '\n';

    std::string file;
    DecodeImages images;
    // On failure `file` names the output, so the refusal is about the picture and not the
    // recording.
    if (!images.Open(options, reader.SlotCount(), err, file, error)) return Fail(err, file, error);

    const std::unique_ptr<BlockReceiver> receiver = MakeReceiver(options.receiver, options.techniques);
    receiver->SetWaterfallSensitivity(options.sensitivity);
    receiver->SetBackgroundFactor(options.background);
    receiver->SetFrequencyTolerance(options.toleranceHz);
    ExpectFrom(*receiver, options.expect);
    ExpectedCopies copies;
    // Engaged before any copy is found, so that both printers show an empty list rather than leave
    // it out.
    if (!options.expect.empty()) copies.emplace();
    ToolViews views;
    images.Attach(views);

    std::vector<Acquisition> acquisitions;
    std::optional<PingReport> pings;
    if (options.pings) pings.emplace();
    std::optional<MessageReport> messages;
    if (options.messages) messages.emplace();
    std::array<std::int16_t, kBlockSize> slot{};
    std::int64_t slots = 0;
    // `slots` rises only after a slot has been processed: it is the 0-based index inside the loop
    // and the block count after it. Three slots are numbered 0, 1 and 2, and "blocks" is then 3.
    for (;; ++slots) {
        // Returning here skips images.Finish, so no picture is kept.
        if (TerminationPending()) return Fail(err, options.inPath, kInterruptedText);
        const int got = reader.ReadSlot(slot.data(), error);
        if (got < 0) return Fail(err, options.inPath, error);
        if (got == 0) break;
        const BlockReport report = receiver->ProcessSlot(slot.data(), views);
        if (copies) AddExpectedCopies(report, *copies);
        if (report.acquired) acquisitions.push_back({slots, report.symbolPhase});
        if (pings) pings->Add(report, slots);
        if (messages) messages->Add(report, slots);
        if (!views.SinksHealthy()) break;
    }
    // The receiver finishes before the strips are flushed, so that rows it still draws are
    // included; the sinks are checked again afterwards because writing can fail in these steps
    // too.
    if (views.SinksHealthy()) receiver->FinishInput(views);
    views.FlushStrips();
    if (!views.SinksHealthy()) {
        images.Failure(file, error);
        return Fail(err, file, error);
    }
    if (!images.Finish(err, file, error)) return Fail(err, file, error);

    // Must come before printing: MessageReport stores a row only when its span is finished, so the
    // last span would otherwise be missing.
    if (pings) pings->Finish();
    if (messages) messages->Finish();
    const PingReport* pingReport = pings ? &*pings : nullptr;
    const MessageReport* messageReport = messages ? &*messages : nullptr;
    if (options.json)
        PrintJson(out, views, slots, acquisitions, pingReport, messageReport, copies);
    else
        PrintPlain(out, views, pingReport, messageReport, copies);
    return 0;
}

}  // namespace quellmark
