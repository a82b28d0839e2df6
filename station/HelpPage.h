#pragma once
#include <string>

namespace quellmark {

// The page that "Help" opens.
inline constexpr const char* kHelpPageName = "quellmark5.htm";

// Where "Help" finds its page: in the station's working directory, as the
// station always has (an operator's own page there comes first), and
// otherwise in the folder the page was installed in with the program, so
// that Help works whatever directory the station was started from. Returns
// the first of the two that is a regular file, or an empty string when
// neither is. An empty folder name is not looked in.
std::string FindHelpPage(const std::string& workingDirectory, const std::string& programDataDirectory);

// What "Help" shows when there is nothing to open, and when no viewer could
// be started: the page's name and path, so that the operator can put it
// where it belongs or open it by hand.
inline constexpr const char* kHelpCaption = "Help";
std::string MissingHelpPageText(const std::string& workingDirectory, const std::string& programDataDirectory);
std::string NoHelpViewerText(const std::string& page);

}  // namespace quellmark
