/*
 * Registers the "simulate" subcommand and connects its options to a SimulateOptions that is handed
 * to `run`. Simple options are written straight into that structure by CLI11, while --ping,
 * --carrier and --impulses are first collected as text. After parsing, the callback rejects
 * leftover arguments, turns those texts into their structures and calls `run`. Failures leave the
 * callback as CLI::RuntimeError, which carries the exit status. Number ranges are not checked
 * here.
 */
#include "tools/SimulateCommand.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/Simulate.h"

namespace quellmark {

void AddSimulateCommand(CLI::App& app, SimulateRunner run) {
    // CLI11 fills these objects after this function has returned, so they cannot be locals. The
    // callback's copies of the shared pointers keep them alive as long as the subcommand. Fields
    // whose option is not given keep the initial values from SimulateOptions.
    auto options = std::make_shared<SimulateOptions>();
    auto pingTexts = std::make_shared<std::vector<std::string>>();
    auto carrierText = std::make_shared<std::string>();
    auto clicksText = std::make_shared<std::string>();
    CLI::App* simulate = app.add_subcommand(
        "simulate",
        "Pass a recording through a simulated meteor-scatter channel and write the received audio as 16-bit mono "
        "PCM WAV at 11025 samples/s. A recording in any other layout libsndfile reads is first mixed to mono and "
        "converted to 11025 samples/s, with a note on standard error. In order: the frequency offset and the fading, the receiving sound "
        "card's clock error, the lead of noise-only audio, the path gain (constant, or the meteor pings), "
        "white Gaussian noise over 0 to 5512.5 Hz, the interference (--carrier, --impulses), rounding to 16 bits (clipped samples are counted on "
        "standard error). SNR is signal power over the noise power in 2500 Hz; the signal power is the mean "
        "square of the input over all its samples except runs of 32 or more consecutive zero samples "
        "(silence). With noise, the output is scaled so that the loudest signal plus noise has an RMS of "
        "4096 (-18 dBFS); without noise the signal keeps its level. The same seed gives the same file.");
    simulate->add_option("--in", options->inPath, "recording to pass through the channel (read twice: not \"-\")")
        ->required()
        ->type_name("FILE");
    AddChannelOption(*simulate, options->channel);
    simulate->add_option("--out", options->outPath, "WAV file to write")->required()->type_name("FILE");
    // The field is optional, so that "no --snr", meaning no noise, stays distinct from an SNR of 0
    // dB.
    simulate->add_option("--snr", options->snrDb,
                         "signal-to-noise ratio in dB in 2500 Hz (default: no noise); with --ping, the peak SNR of "
                         "pings that give none");
    // One value per --ping, gathered over all its uses: "--ping 1:0.5 --ping 3:0.2" gives two
    // texts. Without expected(1) a vector option would also swallow the arguments that follow it.
    simulate->add_option("--ping", *pingTexts,
                         "AT:LENGTH[:PEAK_DB]: the signal passes only during pings; each starts at AT seconds "
                         "(output time), rises over 5 ms (raised cosine) to PEAK_DB (default: --snr), decays "
                         "exponentially to -20 dB at AT+LENGTH and is cut there. Repeat for a train; where "
                         "pings overlap the strongest counts")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    simulate->add_option("--freq-offset", options->freqOffsetHz,
                         "move the whole signal by HZ (single-sideband shift, no image), within +-2000");
    simulate->add_option("--clock-ppm", options->clockPpm,
                         "receiving sound-card clock fast by PPM: the signal part grows by PPM parts per million "
                         "and its tones fall by as much (within +-100000)");
    simulate->add_option("--fading", options->fadingHz,
                         "HZ: Rayleigh fading (mean gain one) with a Gaussian Doppler spectrum of this "
                         "two-sided spread, 0.05 to 50 Hz, applied with the frequency offset; its own generator is "
                         "seeded from --seed");
    simulate->add_option("--fading-paths", options->fadingPaths,
                         "N: with --fading, 1 (default) or 2 paths of equal mean power that fade independently, "
                         "the second delayed by --path-delay (the two-path model of ionospheric simulators)");
    simulate->add_option("--path-delay", options->pathDelayMs,
                         "MS: the second fading path's delay, 0 to 10 ms (default 2)");
    simulate->add_option("--carrier", *carrierText,
                         "HZ:DB: add a steady carrier (a birdie) at HZ, its power DB above the signal's at --snr "
                         "(without --snr, the input's), over the whole output");
    simulate->add_option("--impulses", *clicksText,
                         "RATE:DB: add impulse noise: clicks of white noise lasting 1 ms, at random times RATE a "
                         "second on average (at most 100), each DB above the signal's power at --snr while it lasts; "
                         "the output is then turned down so that a click's RMS is at most 8192 (-12 dBFS)");
    simulate->add_option("--lead", options->leadSeconds, "seconds of noise-only audio before the signal (0 to 3600)");
    simulate->add_option("--seed", options->seed, "noise seed (default 1)");
    // Keeps CLI11 from raising its own error for unknown arguments; they are left for
    // RejectExtras, which therefore has to come first in the callback.
    simulate->allow_extras();
    // `simulate` is a plain pointer, valid because the parent app owns the subcommand and this
    // callback with it.
    simulate->callback([options, pingTexts, carrierText, clicksText, simulate, run] {
        RejectExtras(*simulate, options->outPath);
        std::string error;
        // Carrier, impulses and pings are all rebuilt from their texts, so running the callback
        // again cannot add the same ping twice.
        options->carrier.reset();
        if (!carrierText->empty()) {
            CarrierOption carrier;
            // Parsing goes into a local first, because a failed parse may leave it half filled.
            // Fail has already written the message, and CLI11 prints nothing more for a
            // RuntimeError.
            if (!ParseCarrier(*carrierText, carrier, error)) throw CLI::RuntimeError(Fail(std::cerr, options->outPath, error));
            options->carrier = carrier;
        }
        options->impulses.reset();
        if (!clicksText->empty()) {
            ClicksOption clicks;
            if (!ParseClicks(*clicksText, clicks, error)) throw CLI::RuntimeError(Fail(std::cerr, options->outPath, error));
            options->impulses = clicks;
        }
        options->pings.clear();
        // Keeps the order of the command line and stops at the first text that cannot be read.
        for (const std::string& text : *pingTexts) {
            PingOption ping;
            std::string error;
            if (!ParsePing(text, ping, error)) throw CLI::RuntimeError(Fail(std::cerr, options->outPath, error));
            options->pings.push_back(ping);
        }
        // A callback returns nothing, so a non-zero status can only leave by exception; zero
        // simply returns and parsing ends normally.
        const int status = run(*options, std::cerr);
        if (status != 0) throw CLI::RuntimeError(status);
    });
}

}  // namespace quellmark
