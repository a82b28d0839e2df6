/*
 * Builds small link trees in a temporary folder and checks where FollowLinks ends up. A path
 * without links, one that does not exist, an absolute link and a chain with a dangling end all
 * succeed. A loop fails and gives back the path asked for.
 */
#include "io/FollowLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

namespace fs = std::filesystem;

TEST(FollowLinks, EndsAtTheFinalTargetWhetherOrNotItExists) {
    fakes::TempDirectory dir;
    const fs::path at = dir.Path();
    dir.Write("plain.txt", "x");
    fs::create_directory(at / "sub");
    fs::create_symlink("../later/new.txt", at / "sub" / "relative");  // relative to the link's own folder
    fs::create_symlink("sub/relative", at / "chain");
    fs::create_symlink(at / "plain.txt", at / "absolute");
    const struct {
        const char* path;
        fs::path target;
    } cases[] = {
        {"plain.txt", at / "plain.txt"},
        {"missing.txt", at / "missing.txt"},
        {"absolute", at / "plain.txt"},
        {"chain", at / "sub" / "../later/new.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FollowedPath followed = FollowLinks((at / c.path).string());
        ASSERT_TRUE(followed.Ok()) << followed.error.message();
        // Targets are compared as text, so "chain" must keep its "..": it goes through
        // sub/relative to sub/../later/new.txt, not to a normalised later/new.txt.
        EXPECT_EQ(followed.target, c.target.string());
        EXPECT_FALSE(followed.loops);
    }
}

TEST(FollowLinks, LinksThatLoopNameThePathGiven) {
    fakes::TempDirectory dir;
    // Creating a symlink does not need its target, so loop-a can point at loop-b before that
    // exists.
    fs::create_symlink("loop-b", dir.File("loop-a"));
    fs::create_symlink("loop-a", dir.File("loop-b"));
    const FollowedPath followed = FollowLinks(dir.File("loop-a"));
    EXPECT_FALSE(followed.Ok());
    EXPECT_TRUE(followed.loops);
    EXPECT_EQ(followed.error, std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(followed.brokenLink, dir.File("loop-a"));
    EXPECT_EQ(followed.target, "");
}

}  // namespace
}  // namespace quellmark
