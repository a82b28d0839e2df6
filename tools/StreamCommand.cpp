/*
 * Ties the "stream" subcommand to the decoding run. AddStreamCommand declares the options and
 * leaves a callback; nothing is decoded until CLI11 has parsed the arguments and calls it. The
 * callback makes the checks that follow parsing and then hands the filled options to the runner,
 * by default RunStreamOnStandardInput, which gives RunStream the process's standard streams and
 * the system clock. A non-zero status leaves the callback as an exception.
 */
#include "tools/StreamCommand.h"

#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>

#include "cli/PlainChoices.h"
#include <string>

#include "tools/CommandLine.h"
#include "tools/Stream.h"

namespace quellmark {

// RunStream borrows the input and the clock by reference for the length of the call, so locals are
// enough here.
int RunStreamOnStandardInput(const StreamOptions& options) {
    DescriptorSource input(STDIN_FILENO);
    const SystemClock clock;
    return RunStream(options, input, clock, std::cout, std::cerr);
}

void AddStreamCommand(CLI::App& app, StreamRunner run) {
    // CLI11 keeps references to these fields and writes them while parsing, after this function
    // has returned. The callback's copy of the pointer keeps them alive until then.
    auto options = std::make_shared<StreamOptions>();
    CLI::App* stream = app.add_subcommand(
        "stream",
        "Decode raw PCM audio from standard input for as long as it comes (little-endian, one channel; any "
        "rate, converted to 11025 samples/s by libsamplerate's best sinc converter) and write one JSON object "
        "a line for each event, flushed at once: {\"event\": \"frame\", utc_ms, utc, frame, combined} for a "
        "validated frame, {\"event\": \"ping\", utc_ms, utc, duration, peak_db, text, frames} when a ping "
        "ends, {\"event\": \"message\", utc_ms, utc, text, frames, pings, peak_db, longest_ping} when a "
        "30-second UTC period is over (the row of the station's message list: the text assembled from the "
        "frames validated in that period, _ for a slot not validated); the enhanced receiver adds df (whole Hz "
        "off frequency) after peak_db in a ping and last in a message. utc_ms counts milliseconds since "
        "1970 UTC; utc is the same as YYYY-MM-DD HH:MM:SS.mmm. Block times are counted in samples from the "
        "arrival of the first ones on the system clock (moved forward to the clock after a gap in the input "
        "of more than a second), or from --start for a replayed stream. Exits 0 at the end of the input, "
        "also in the middle of a block or a sample.");
    stream->add_option("--rate", options->rate, "samples per second of the input (default 12000)")
        ->type_name("HZ");
    stream
        ->add_option("--format", options->format, "s16 (default): 16-bit signed samples; f32: 32-bit floats, full "
                                                  "scale 1.0")
        ->transform(NamedChoice(std::map<std::string, PcmFormat>{{"s16", PcmFormat::S16}, {"f32", PcmFormat::F32}},
                                "a sample format"))
        ->option_text("s16|f32");
    stream
        ->add_option("--receiver", options->receiver,
                     "standard (default) or enhanced, as for decode")
        ->transform(NamedChoice(std::map<std::string, ReceiverChoice>{{"standard", ReceiverChoice::Standard},
                                                                      {"enhanced", ReceiverChoice::Enhanced}},
                                "a receiver"))
        ->option_text("standard|enhanced");
    AddToleranceOption(*stream, options->toleranceHz);
    AddExpectOption(*stream, options->expect,
                    "their frame events are marked \"expected\": true, a message's slots that rest on such copies "
                    "only counted in \"expected_slots\"");
    // Kept as text: RunStream parses it, so a malformed time is reported by the run and its exit
    // status, not as a parse error.
    stream->add_option("--start", options->start,
                       "UTC time of the first sample, YYYY-MM-DDTHH:MM:SS[.fff][Z], for a replayed stream")
        ->type_name("UTC");
    // Leftover arguments must not stop the parse, so that the callback gets them and passes them
    // to RejectExtras.
    stream->allow_extras();
    stream->callback([options, stream, run] {
        RejectExtras(*stream, "-");
        CheckExpectCount(options->expect);
        const int status = run(*options);
        // A CLI11 callback returns nothing, so the status travels in the exception; a status of 0
        // just returns.
        if (status != 0) throw CLI::RuntimeError(status);
    });
}

}  // namespace quellmark
