/*
 * Declares the "encode" subcommand and ties its options to one EncodeOptions object. Parsing fills
 * that object, and the callback then hands it to the runner and turns a nonzero status into an
 * exception. Conflicts between options are settled here, while number ranges are left to the
 * runner.
 */
#include "tools/EncodeCommand.h"

#include <iostream>
#include <memory>

#include "tools/CommandLine.h"
#include "tools/Encode.h"

namespace quellmark {

void AddEncodeCommand(CLI::App& app, EncodeRunner run) {
    // Shared because CLI11 writes to these fields during parsing, after this function has
    // returned; the copy captured by the callback keeps the object alive until then.
    auto options = std::make_shared<EncodeOptions>();
    CLI::App* encode = app.add_subcommand(
        "encode",
        "Write the audio a transmitting station plays, as 16-bit mono PCM WAV at 11025 samples/s: "
        "4096 samples of silence (the two primed playback buffers), then K playback blocks of 2048 samples. "
        "The text is sent byte for byte as pasted into the transmit buffer, with eight spaces appended; "
        "the on-air alphabet is the space and \",\" to \"Z\" (upper case), other bytes send no tones but count "
        "in their frame's check, and a warning names them. At most 24 hours are written.");
    encode->add_option("--out", options->outPath, "WAV file to write")->required()->type_name("FILE");
    auto* text = encode->add_option("--text", options->text, "text to send (default: empty)");
    auto* textFile = encode->add_option("--text-file", options->textFile,
                                        "file whose bytes are the text to send; one final line ending (LF or CR LF) "
                                        "is dropped; \"-\": standard input")
                         ->type_name("FILE");
    text->excludes(textFile);
    // The limits in the help text are plain literals and have to be kept in step with
    // kMaxEncodeBlocks and kDefaultEncodeBlocks.
    auto* blocks =
        encode->add_option("--blocks", options->blocks, "number K of playback blocks, 0 to 465118 (default 64)");
    auto* seconds = encode->add_option("--seconds", options->seconds,
                                       "length in seconds, 0 to 86400: K = ceil(S x 11025 / 2048)");
    blocks->excludes(seconds);
    auto* cwId = encode->add_option("--cw-id", options->cwIdCallsign,
                                    "send the CW identification \"DE CALLSIGN\", heard at 1378.125 Hz as the station "
                                    "plays it (a 1000 Hz tone made for 8000 samples/s, played at 11025); "
                                    "\"NOCALL\" is refused");
    encode->add_option("--cw-id-at", options->cwIdAt,
                       "start the identification before feed B (0-based, default 0), as a press of \"CW ID\"")
        ->needs(cwId);
    // Keeps CLI11 from raising its own error on leftover arguments, so that RejectExtras can deal
    // with them, given the output path.
    encode->allow_extras();
    encode->callback([options, encode, run] {
        RejectExtras(*encode, options->outPath);
        const int status = run(*options, std::cerr);
        // The callback returns nothing, so the exception carries the exit status out of the parse;
        // on 0 it simply returns.
        if (status != 0) throw CLI::RuntimeError(status);
    });
}

}  // namespace quellmark
