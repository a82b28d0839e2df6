#include "station/HelpPage.h"

#include <filesystem>
#include <system_error>

namespace quellmark {

std::string FindHelpPage(const std::string& workingDirectory, const std::string& programDataDirectory) {
    for (const std::string& folder : {workingDirectory, programDataDirectory}) {
        if (folder.empty()) continue;
        const std::filesystem::path page = std::filesystem::path(folder) / kHelpPageName;
        std::error_code error;
        if (std::filesystem::is_regular_file(page, error)) return page.string();
    }
    return {};
}

}  // namespace quellmark
