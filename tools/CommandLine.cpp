#include "tools/CommandLine.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace quellmark {

int RunCommandLine(CLI::App& app, int argc, char** argv) {
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::RuntimeError& e) {
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        for (char& c : message)
            if (c == '\n' || c == '\r') c = ' ';
        std::cerr << "quellmark-modem: " << message << " (see --help)\n";
        return kExitBadInput;
    }
    return 0;
}

void AddChannelOption(CLI::App& command, ChannelChoice& choice) {
    const std::map<std::string, ChannelChoice> names{{"left", ChannelChoice::Left}, {"right", ChannelChoice::Right}};
    command
        .add_option("--channel", choice,
                    "left|right: hear one channel of a recording of two or more (default: the channels mixed)")
        ->transform(CLI::CheckedTransformer(names));
}

int Fail(std::ostream& err, const std::string& file, const std::string& problem) {
    err << "quellmark-modem: " << file << ": " << problem << '\n';
    return kExitBadInput;
}

void RejectExtras(const CLI::App& command, const std::string& file) {
    const std::vector<std::string> extras = command.remaining();
    if (extras.empty()) return;
    std::cerr << "quellmark-modem: " << file << ": unknown option or argument:";
    for (const std::string& extra : extras) std::cerr << ' ' << extra;
    std::cerr << " (see " << command.get_name() << " --help)\n";
    throw CLI::RuntimeError(kExitBadInput);
}

}  // namespace quellmark
