/*
 * Runs the tool's command line and holds the options and checks its subcommands can share.
 * RunCommandLine() first checks the subcommand's name, then lets CLI11 parse, and turns the
 * outcome into an exit code. Problems reach the user as one line on standard error, either printed
 * here or carried by an exception that RunCommandLine() catches.
 */
#include "tools/CommandLine.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/HelpFormat.h"
#include "cli/PlainChoices.h"
#include "cli/Version.h"
#include "rx/enhanced/FrequencySearch.h"

namespace quellmark {

namespace {

// A first word that is no option must name a subcommand; CLI11 itself would
// only say that an argument was not expected.
bool KnownSubcommand(CLI::App& app, const std::string& word, std::ostream& err) {
    std::string names;
    bool known = false;
    // Given a filter, CLI11 returns the defined subcommands that pass it; without one it would
    // return only those already parsed, and none are at this point.
    for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
        known = known || sub->get_name() == word;
        names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    if (!known) err << "quellmark-modem: unknown subcommand '" << word << "' (one of: " << names << "; see --help)\n";
    return known;
}

}  // namespace

int RunCommandLine(CLI::App& app, int argc, char** argv) {
    app.require_subcommand(1);
    app.set_version_flag("--version", VersionLine("quellmark-modem"), "print the version and exit");
    UseWrappingHelp(app);
    // Words starting with a dash are left to the parser, so --help and --version work without a
    // subcommand.
    if (argc > 1 && argv[1][0] != '-' && !KnownSubcommand(app, argv[1], std::cerr)) return kExitBadInput;
    try {
        // parse() returns no value, so a failure inside it must be thrown to change the exit code
        // from 0.
        app.parse(argc, argv);
    } catch (const CLI::CallForVersion& e) {
        // Version and help requests arrive as exceptions derived from ParseError. They must be
        // caught before it, or they would be reported as errors; exit() prints the text and gives
        // their code.
        return app.exit(e);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::RuntimeError& e) {
        // Nothing is printed here, because a RuntimeError carries only a code: whoever throws it
        // reports the problem first, as RejectExtras() does.
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        std::cerr << "quellmark-modem: " << PlainParseError(e) << " (see --help)\n";
        return kExitBadInput;
    }
    return 0;
}

void AddChannelOption(CLI::App& command, ChannelChoice& choice) {
    const std::map<std::string, ChannelChoice> names{{"left", ChannelChoice::Left}, {"right", ChannelChoice::Right}};
    command
        .add_option("--channel", choice,
                    "hear one channel of a recording of two or more (default: the channels mixed)")
        ->transform(NamedChoice(names, "a channel"))
        ->option_text("left|right");
}

void AddToleranceOption(CLI::App& command, int& hz) {
    command
        .add_option("--tolerance", hz,
                    "HZ: the enhanced receiver looks for the signal up to this far off frequency either way, " +
                        std::to_string(FrequencySearch::kMinToleranceHz) + " to " +
                        std::to_string(FrequencySearch::kMaxToleranceHz) + " (default " +
                        std::to_string(FrequencySearch::kDefaultToleranceHz) + ")")
        ->type_name("HZ");
}

// Returns an empty string when the value is in range, both limits included, and otherwise the text
// to report.
std::string ToleranceProblem(int hz) {
    if (hz >= FrequencySearch::kMinToleranceHz && hz <= FrequencySearch::kMaxToleranceHz) return {};
    return "--tolerance must be " + std::to_string(FrequencySearch::kMinToleranceHz) + " to " +
           std::to_string(FrequencySearch::kMaxToleranceHz) + " Hz";
}

// Reports the problem and returns the code without throwing, so the caller has to pass it on.
int Fail(std::ostream& err, const std::string& file, const std::string& problem) {
    err << "quellmark-modem: " << file << ": " << problem << '\n';
    return kExitBadInput;
}

// The comma delimiter splits one argument into separate entries, so MYCALL,DXCALL,DXGRID fills
// three. The accepted count is deliberately wide, leaving a wrong number of entries to
// CheckExpectCount(), whose message names the expected form.
void AddExpectOption(CLI::App& command, std::vector<std::string>& expect, const std::string& listed) {
    command
        .add_option("--expect", expect,
                    "with --receiver enhanced: the own call and the other station's (and its grid if known); "
                    "frames of the messages that station may send next in a contact (its calls, reports 26 to "
                    "59, rogers, 73) are also copied from elements too weak to read on their own; " + listed)
        ->delimiter(',')
        ->expected(1, 16)  // the count is checked with the other values
        ->option_text("MYCALL,DXCALL[,DXGRID]");
}

void CheckExpectCount(const std::vector<std::string>& expect) {
    // No entries means the option was not given. Two or three pass, while one entry, or four, is
    // refused.
    if (expect.empty() || expect.size() == 2 || expect.size() == 3) return;
    throw CLI::ValidationError("--expect", "give the own call and the other station's, and its grid if known: "
                                           "MYCALL,DXCALL[,DXGRID]");
}

// Reports every leftover argument in one line. Leftovers remain to be listed only if the command
// allows extras; otherwise CLI11 rejects them itself during parsing.
void RejectExtras(const CLI::App& command, const std::string& file) {
    const std::vector<std::string> extras = command.remaining();
    if (extras.empty()) return;
    std::cerr << "quellmark-modem: " << file << ": unknown option or argument:";
    for (const std::string& extra : extras) std::cerr << ' ' << extra;
    std::cerr << " (see " << command.get_name() << " --help)\n";
    // Thrown while parse() runs, this ends the program's work with the bad-input code and no
    // second message.
    throw CLI::RuntimeError(kExitBadInput);
}

}  // namespace quellmark
