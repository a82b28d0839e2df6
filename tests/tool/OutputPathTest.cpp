/*
 * Checks where output lands when its path is a symbolic link, which paths are refused, and when
 * two paths count as one file. The first test runs the encoder through EncodeTo and inspects the
 * directory afterwards; the others call ResolveOutputPath and SameFile directly on links made in a
 * scratch directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/tool/ToolTestSupport.h"
#include "tools/Encode.h"
#include "tools/OutputPaths.h"

namespace quellmark {
namespace {

using tooltest::ScratchDir;
namespace fs = std::filesystem;

// Hands back status and messages without asserting, so the caller can print err when its own check
// fails. With 2 blocks asked for, the file holds 4 blocks of 2048 frames.
int EncodeTo(const std::string& out, std::string& err) {
    EncodeOptions options;
    options.outPath = out;
    options.text = "HI";
    options.blocks = 2;
    std::ostringstream messages;
    const int status = RunEncode(options, messages);
    err = messages.str();
    return status;
}

TEST(OutputPath, WritesThroughSymbolicLinksToTheirTarget) {
    ScratchDir dir;
    fs::create_directories(dir / "elsewhere");
    // A link to a file yet to be made, reached through a second link.
    fs::create_symlink("elsewhere/target.wav", dir / "first.wav");
    // Relative link targets are resolved from the link's own directory, so second.wav leads to
    // first.wav and on to elsewhere/target.wav.
    fs::create_symlink("first.wav", dir / "second.wav");
    std::string err;
    ASSERT_EQ(EncodeTo(dir / "second.wav", err), 0) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "second.wav"));
    EXPECT_TRUE(fs::is_symlink(dir / "first.wav"));
    // symlink_status does not follow links, so this holds only if the target itself is a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "elsewhere/target.wav")));
    EXPECT_EQ(tooltest::ReadAudio(dir / "second.wav").info.frames, 4 * 2048);
    // Written again: the link still stands and the target is replaced.
    ASSERT_EQ(EncodeTo(dir / "second.wav", err), 0) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "second.wav"));
    EXPECT_EQ(fs::directory_iterator(dir / "elsewhere")->path().filename(), "target.wav");
}

TEST(OutputPath, RefusesLinkLoopsAndSpecialFiles) {
    ScratchDir dir;
    // A link may be made before its target exists, which lets the two point at each other.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    fs::create_symlink("/dev/null", dir / "null.wav");
    std::string target;
    std::string error;
    EXPECT_FALSE(ResolveOutputPath(dir / "loop-a", target, error));
    EXPECT_NE(error.find("too many levels"), std::string::npos) << error;
    EXPECT_FALSE(ResolveOutputPath(dir / "null.wav", target, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "null.wav"));
}

TEST(OutputPath, SameFileSeesThroughLinksAndDotDot) {
    ScratchDir dir;
    fs::create_directories(dir / "sub");
    { std::ofstream(dir / "a.wav") << "x"; }
    // A hard link shares the file but not the name, so comparing path text would miss it.
    fs::create_hard_link(dir / "a.wav", dir / "hard.wav");
    fs::create_symlink("a.wav", dir / "soft.wav");
    EXPECT_TRUE(SameFile(dir / "a.wav", dir / "hard.wav"));
    EXPECT_TRUE(SameFile(dir / "a.wav", dir / "soft.wav"));
    // Neither path exists yet, so the answer has to come from the directories: sub/.. leads back
    // to the same one.
    EXPECT_TRUE(SameFile(dir / "new.png", dir / "sub/../new.png"));
    EXPECT_FALSE(SameFile(dir / "new.png", dir / "sub/new.png"));
    EXPECT_FALSE(SameFile("-", "-"));
}

}  // namespace
}  // namespace quellmark
