#pragma once
#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace quellmark {

// Help in plain words whose descriptions are wrapped at word boundaries to the width of the
// terminal on standard output (80 columns when it is not a terminal, as
// when a script reads the help), each option's beside its name.
class WrappingHelpFormatter : public CLI::Formatter {
public:
    explicit WrappingHelpFormatter(std::size_t width);

    std::string make_description(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
    // The value's name in words ("--out FILE (required)", "--blocks N"),
    // none for a positional (its name is the value's), without CLI11's
    // notation: no "REQUIRED", no type names, no check descriptions; what an
    // option excludes or needs is said after its description.
    std::string make_option_opts(const CLI::Option* option) const override;

private:
    std::size_t DescriptionWidth() const;

    std::size_t width_;
};

// Columns of the terminal on standard output; 80 when it is none.
std::size_t TerminalWidth();

// `text` broken into lines of at most `width` characters at spaces (a word
// longer than that keeps its own line); line breaks already there stay.
std::string WrapText(const std::string& text, std::size_t width);

// Gives `app` and, through it, every subcommand the wrapping help.
void UseWrappingHelp(CLI::App& app);

}  // namespace quellmark
