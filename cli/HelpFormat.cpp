/*
 * Renders CLI11 help with descriptions wrapped to a fixed width. UseWrappingHelp measures the
 * terminal once and installs one shared formatter on the app and its subcommands. CLI11 then calls
 * the make_ overrides while it prints help, and these send their descriptions through WrapText.
 */
#include "cli/HelpFormat.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <sstream>

namespace quellmark {
namespace {

// Below this a description column gets too narrow to read.
constexpr std::size_t kMinDescriptionWidth = 30;

}  // namespace

WrappingHelpFormatter::WrappingHelpFormatter(std::size_t width) : width_(width) {}

std::string WrappingHelpFormatter::make_description(const CLI::App* app) const {
    const std::string text = CLI::Formatter::make_description(app);
    // Without this return, an app with no description would still get two newlines.
    if (text.empty()) return text;
    // The base puts the description on its own lines ending in a blank one.
    return WrapText(text.substr(0, text.find_last_not_of('\n') + 1), width_) + "\n\n";
}

std::string WrappingHelpFormatter::make_subcommand(const CLI::App* sub) const {
    std::stringstream out;
    // In the list of subcommands only the first sentence is shown; the
    // subcommand's own help has the whole description.
    std::string description = sub->get_description();
    // Keeps the full stop and drops the space: "Reads audio. Then decodes it." becomes "Reads
    // audio."; text without ". " stays whole.
    if (const std::size_t stop = description.find(". "); stop != std::string::npos) description.resize(stop + 1);
    CLI::detail::format_help(out, sub->get_display_name(), WrapText(description, DescriptionWidth()),
                             get_column_width());
    return out.str();
}

std::string WrappingHelpFormatter::make_option_desc(const CLI::Option* option) const {
    std::string text = CLI::Formatter::make_option_desc(option);
    const auto names = [](const std::set<CLI::Option*>& options) {
        std::vector<std::string> list;
        for (const CLI::Option* other : options) list.push_back(other->get_name());
        // The set is ordered by pointer, so sorting by name keeps the help text the same from run
        // to run.
        std::sort(list.begin(), list.end());
        std::string joined;
        // Three names join as "--a, --b or --c", two as "--a or --b".
        for (std::size_t i = 0; i < list.size(); ++i) joined += (i == 0 ? "" : i + 1 == list.size() ? " or " : ", ") + list[i];
        return joined;
    };
    // Both notes are added before wrapping, so they count towards the line width too.
    if (!option->get_excludes().empty()) text += " (not with " + names(option->get_excludes()) + ")";
    if (!option->get_needs().empty()) text += " (only with " + names(option->get_needs()) + ")";
    return WrapText(text, DescriptionWidth());
}

std::string WrappingHelpFormatter::make_option_opts(const CLI::Option* option) const {
    if (!option->nonpositional()) return {};
    std::string text;
    if (!option->get_option_text().empty()) {
        // An explicit option text replaces the type name, default and "..." together; only
        // "(required)" can still follow.
        text = " " + option->get_option_text();
    } else if (option->get_type_size() != 0) {
        // The name the option gives, before any check's description; CLI11's
        // own type names in words.
        std::string name = option->get_type_name();
        // "TEXT:FILE" is cut to "TEXT"; with no colon, find gives npos and the whole name stays.
        name = name.substr(0, name.find(':'));
        if (name == "INT" || name == "UINT") name = "N";
        if (name == "FLOAT") name = "NUMBER";
        if (!name.empty()) text = " " + name;
        if (!option->get_default_str().empty()) text += "=" + option->get_default_str();
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size) text += " ...";
    }
    if (option->get_required()) text += " (required)";
    return text;
}

std::size_t WrappingHelpFormatter::DescriptionWidth() const {
    // The inner min stops the unsigned subtraction from wrapping when the name column is wider
    // than the terminal. With a column of 30, width 80 gives 50, while width 40 gives 10, raised
    // to 30.
    return std::max(width_ - std::min(width_, get_column_width()), kMinDescriptionWidth);
}

std::size_t TerminalWidth() {
    winsize size{};
    // A terminal can report 0 columns when its size was never set, which also falls through to 80.
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

std::string WrapText(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::istringstream lines(text);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        // Newlines go between lines, so blank lines inside the text survive but one final newline
        // does not.
        if (!firstLine) wrapped += '\n';
        firstLine = false;
        lineLength = 0;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // At width 10, "alpha beta gamma" fits "alpha beta" (5 + 1 + 4 = 10) and moves "gamma"
            // down. Testing lineLength first keeps an overlong word from leaving an empty line
            // before it.
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                wrapped += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                wrapped += ' ';
                ++lineLength;
            }
            wrapped += word;
            lineLength += word.size();
        }
    }
    return wrapped;
}

void UseWrappingHelp(CLI::App& app) {
    const auto formatter = std::make_shared<WrappingHelpFormatter>(TerminalWidth());
    app.formatter(formatter);
    // The filter accepts everything because get_subcommands without one returns only those parsed
    // from the command line.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) sub->formatter(formatter);
}

}  // namespace quellmark
