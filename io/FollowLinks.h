#pragma once
#include <string>
#include <system_error>

namespace quellmark {

// Where a path leads once its symbolic links are followed.
struct FollowedPath {
    std::string target;      // the file finally named; it need not exist yet
    std::string brokenLink;  // on failure: the link that cannot be read, or the path itself when they loop
    std::error_code error;   // why it failed; too_many_symbolic_link_levels when they loop
    bool loops = false;      // more links in a row than the kernel follows (40)

    bool Ok() const { return !error; }
};

// Follows the symbolic links of `path` as the kernel would, so that a file
// written through a link lands at its final target and the link stays.
FollowedPath FollowLinks(const std::string& path);

}  // namespace quellmark
