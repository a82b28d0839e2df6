/*
 * Looks for the help page in two folders in order, and words the operator's messages for a page
 * that is missing or cannot be shown.
 */
#include "station/HelpPage.h"

#include <filesystem>
#include <system_error>

namespace quellmark {

std::string FindHelpPage(const std::string& workingDirectory, const std::string& programDataDirectory) {
    for (const std::string& folder : {workingDirectory, programDataDirectory}) {
        if (folder.empty()) continue;
        const std::filesystem::path page = std::filesystem::path(folder) / kHelpPageName;
        std::error_code error;
        // With the error code argument, a missing or unreadable folder counts as no page and the
        // search goes on, instead of throwing.
        if (std::filesystem::is_regular_file(page, error)) return page.string();
    }
    return {};
}

std::string MissingHelpPageText(const std::string& workingDirectory, const std::string& programDataDirectory) {
    const auto in = [](const std::string& folder) { return (std::filesystem::path(folder) / kHelpPageName).string(); };
    std::string text = std::string("The help page ") + kHelpPageName + " was not found. ";
    // Without a program data folder only the working directory can be named; otherwise the
    // installed place comes first and the working directory is given as the override.
    if (programDataDirectory.empty()) return text + "It belongs in the station's working directory: " + in(workingDirectory);
    return text + "It belongs where it was installed with the program: " + in(programDataDirectory) +
           " (a page in the station's working directory, " + in(workingDirectory) + ", is opened instead)";
}

std::string NoHelpViewerText(const std::string& page) {
    return "No viewer could be started for the help page (no desktop launcher such as xdg-open answered). "
           "Open it in a web browser: " + page;
}

}  // namespace quellmark
