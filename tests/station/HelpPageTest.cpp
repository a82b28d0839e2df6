/*
 * Checks where FindHelpPage looks: the working directory first, then the program data folder, with
 * an empty string if neither holds the page. Each table row puts a file, a folder or nothing under
 * the page's name in two temporary folders, and the test compares the returned path with the one
 * the row names. Empty folder names get a test of their own.
 */
#include "station/HelpPage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

using fakes::TempDirectory;

enum class Page { None, File, Folder };

struct HelpCase {
    const char* name;
    Page inWorkingDirectory;
    Page inProgramData;
    const char* expected;  // "working", "data" or "" for none
};

// Page::None matches neither branch, so the folder stays empty.
void Put(const TempDirectory& dir, Page page) {
    if (page == Page::File) dir.Write(kHelpPageName, "<html></html>");
    if (page == Page::Folder) std::filesystem::create_directory(dir.File(kHelpPageName));
}

class FindHelpPageTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(FindHelpPageTest, WorkingDirectoryFirstThenProgramData) {
    const HelpCase& c = GetParam();
    TempDirectory working;
    TempDirectory data;
    Put(working, c.inWorkingDirectory);
    Put(data, c.inProgramData);
    const std::string expected = std::string(c.expected) == "working" ? working.File(kHelpPageName)
                                 : std::string(c.expected) == "data"  ? data.File(kHelpPageName)
                                                                       : std::string();
    EXPECT_EQ(FindHelpPage(working.Path(), data.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindHelpPageTest,
    ::testing::Values(HelpCase{"OnlyInWorkingDirectory", Page::File, Page::None, "working"},
                      HelpCase{"OnlyInProgramData", Page::None, Page::File, "data"},
                      HelpCase{"WorkingDirectoryWins", Page::File, Page::File, "working"},
                      HelpCase{"Nowhere", Page::None, Page::None, ""},
                      HelpCase{"FolderOfThatNameIsNoPage", Page::Folder, Page::File, "data"},
                      HelpCase{"FoldersOnly", Page::Folder, Page::Folder, ""}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST(FindHelpPage, EmptyFolderNamesAreNotLookedIn) {
    // An empty name must not mean the process's current directory.
    TempDirectory working;
    working.Write(kHelpPageName, "<html></html>");
    const auto previous = std::filesystem::current_path();
    // With the page in the current directory, a lookup that took "" as a relative path would find
    // it and fail the test.
    std::filesystem::current_path(working.Path());
    EXPECT_EQ(FindHelpPage("", ""), "");
    // The current directory belongs to the whole process, so later tests would inherit the change.
    // EXPECT above, unlike ASSERT, still lets a failing test reach this line.
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace quellmark
