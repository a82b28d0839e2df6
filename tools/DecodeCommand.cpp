/*
 * Declares the "decode" subcommand and turns its arguments into a DecodeOptions for the runner.
 * CLI11 writes most values straight into the shared options while parsing; the technique names are
 * collected in a list of their own and applied in the callback. The callback runs after parsing,
 * refuses leftovers and a wrong --expect count, then calls the runner with the standard streams.
 * Value ranges are left to the runner, which can name the input file in its refusal.
 */
#include "tools/DecodeCommand.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>
#include <memory>

#include "cli/PlainChoices.h"
#include "tools/CommandLine.h"
#include "tools/Decode.h"

namespace quellmark {

// CLI11 keeps references to the option fields and uses them when it parses, after this function
// has returned. The callback's copies of the shared pointers keep `options` and `without` alive
// until then, so do not replace them with locals. `decode` is owned by `app` and can be captured
// as a plain pointer.
void AddDecodeCommand(CLI::App& app, DecodeRunner run) {
    auto options = std::make_shared<DecodeOptions>();
    CLI::App* decode = app.add_subcommand(
        "decode",
        "Run the receive chain over an audio file (\"-\": standard input) in 2048-sample capture slots "
        "(a final partial slot zero-padded), from the state right after start-up, and print the validated "
        "line, the duplicates and the crude data. Images are RGB PNG, oldest row at the top; a strip starts "
        "white (0xFFFFFF), so pixels the receiver never draws (x = 511 of the waterfall) stay white. "
        "An image with no rows (no audio, or no symbol decoded) is not written. 16-bit mono audio at 11025 "
        "samples/s is decoded as it is; any other file libsndfile reads (WAV, FLAC, Ogg, ... at any rate and "
        "channel count) is mixed to mono and converted to 11025 samples/s first, with a note on standard error.");
    decode->add_option("FILE", options->inPath, "audio file to decode (\"-\": standard input)")->required()->type_name("FILE");
    // The keys named in these help texts must be kept in step with PrintJson and the two report
    // classes.
    decode->add_flag("--json", options->json,
                     "print one JSON object: crude, validated, duplicates, blocks, acquisitions [{block, phase}]");
    decode->add_flag("--pings", options->pings,
                     "list the pings as the station's ping list finds them (runs of blocks in which the carrier "
                     "test passes): a table after the crude data, or in the JSON object a \"pings\" array "
                     "[{start (seconds into the file), duration (seconds; both to the block of 0.186 s), peak_db "
                     "(weakest tone sum over the background, 20 log10), df (enhanced receiver: whole Hz off "
                     "frequency), text (characters decoded during the ping), frames (validated in it), expected (with --expect: how many were copied)}]");
    decode->add_flag("--messages", options->messages,
                     "list what each 30-second span of the file carried, as the station's message list shows it: "
                     "the text assembled only from the frames validated in that span (slot order, _ for a slot not "
                     "validated in it), with its frames, the pings that carried it and the strongest of them; a "
                     "table after the crude data, or in the JSON object a \"messages\" array [{start (seconds "
                     "into the file), text, frames, pings, peak_db, df (enhanced receiver), expected_slots (with --expect: slots that rest on copies only)}]");
    // The path stays disengaged when the option is not given, which is how RunDecode knows that no
    // picture is wanted; the same holds for --symbols.
    decode->add_option("--waterfall", options->waterfallPath, "write the waterfall, one row per block, as PNG")
        ->type_name("FILE");
    decode->add_option("--symbols", options->symbolsPath,
                       "write the symbol spectrum strip, one row per decoded symbol, as PNG; more than 4096 rows are "
                     "wrapped into columns of 4096, left to right, 2 white pixels apart")
        ->type_name("FILE");
    // No range check here: --sensitivity 6 parses, and RunDecode then refuses it with the file's
    // name and the bad-input status.
    decode->add_option("--sensitivity", options->sensitivity, "waterfall slider position 1-5 (default 3)");
    decode->add_option("--background", options->background, "background slider position 0-15 (default 7)");
    // The transform replaces the typed name with its enum value before it is stored, so a new
    // receiver needs an entry in this map and in the option text.
    decode
        ->add_option("--receiver", options->receiver,
                     "standard (default): the station's receive chain; enhanced: matched filters on a re-found "
                     "element grid, coherent detection, check-character choice and combining of the message's "
                     "repetitions over 30 s (same output fields)")
        ->transform(NamedChoice(std::map<std::string, ReceiverChoice>{{"standard", ReceiverChoice::Standard},
                                                                      {"enhanced", ReceiverChoice::Enhanced}},
                                "a receiver"))
        ->option_text("standard|enhanced");
    const auto without = std::make_shared<std::vector<std::string>>();
    // The delimiter splits "cycle,rivals" into two names, and each is checked by itself. The list
    // in the check must match the chain of names in the callback below, as well as the help text.
    decode
        ->add_option("--enhanced-without", *without,
                     "leave techniques out of the enhanced receiver to measure what each gives: any of retrack, "
                     "coherent, long-reach, choice, rivals, repeats, combining, frequency, fallback, cycle, "
                     "interference (comma-separated)")
        ->delimiter(',')
        ->check(OneOf({"retrack", "coherent", "long-reach", "choice", "rivals", "repeats", "combining", "frequency",
                       "fallback", "cycle", "interference"},
                      "a technique"))
        ->option_text("TECHNIQUE,...");
    AddToleranceOption(*decode, options->toleranceHz);
    AddExpectOption(*decode, options->expect,
                    "they are listed (10 characters each, index and check included) under \"Expected Copies\", in "
                    "JSON as an \"expected\" array");
    AddChannelOption(*decode, options->channel);
    // Lets unknown arguments through the parser, so the callback has to reject them itself.
    decode->allow_extras();
    decode->callback([options, decode, without, run] {
        // Comes first, so that a mistyped option is refused before any work starts. Both checks
        // leave the callback by throwing.
        RejectExtras(*decode, options->inPath);
        CheckExpectCount(options->expect);
        for (const std::string& name : *without) {
            // The chained conditional selects one member as an lvalue, which is then set to false;
            // this works only while all the members have the same type. "cycle" clears t.cycle and
            // leaves the others at their defaults. "frequency" has no test of its own but is the
            // final else, so a name added to the check above and not here would switch off the
            // frequency technique instead.
            EnhancedTechniques& t = options->techniques;
            (name == "retrack"     ? t.retrack
             : name == "coherent"  ? t.coherent
             : name == "long-reach" ? t.longReach
             : name == "choice"    ? t.choice
             : name == "rivals"    ? t.rivals
             : name == "repeats"   ? t.repeats
             : name == "combining" ? t.combining
             : name == "fallback"  ? t.fallback
             : name == "cycle"     ? t.cycle
             : name == "interference" ? t.interference
                                   : t.frequency) = false;
        }
        const int status = run(*options, std::cout, std::cerr);
        // A callback returns no value, so a nonzero status travels as an exception, which
        // RunCommandLine takes as the subcommand's own status.
        if (status != 0) throw CLI::RuntimeError(status);
    });
}

}  // namespace quellmark
