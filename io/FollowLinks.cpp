/*
 * Resolves a path one link at a time, stopping at the first name that is not a link.
 */
#include "io/FollowLinks.h"

#include <filesystem>

namespace quellmark {
namespace {

namespace fs = std::filesystem;

// Links are followed this many times at most, as the kernel does.
constexpr int kMaxLinks = 40;

}  // namespace

FollowedPath FollowLinks(const std::string& path) {
    FollowedPath followed;
    fs::path at = path;
    // Hops 0 to 40 give 41 checks, so a chain of 40 links still resolves and one of 41 fails.
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            followed.target = at.string();
            return followed;
        }
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) {
            followed.brokenLink = at.string();
            followed.error = ec;
            return followed;
        }
        // A relative target counts from the link's own directory: /a/b pointing to c leads to
        // /a/c.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    followed.brokenLink = path;
    followed.error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    followed.loops = true;
    return followed;
}

}  // namespace quellmark
