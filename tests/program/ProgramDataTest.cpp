#include "program/ProgramData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quellmark {
namespace {

// The program built in this tree finds the help page the build put where an
// installed program finds its data.
TEST(ProgramData, TheBuiltProgramFindsItsHelpPage) {
    const std::string data = ProgramDataDirectory(QUELLMARK_PROGRAM_FILE);
    ASSERT_FALSE(data.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(data) / "quellmark5.htm")) << data;
}

TEST(ProgramData, TheDataFolderIsNotTheProgramsOwnFolder) {
    const std::filesystem::path program = "/opt/quellmark/bin/quellmark";
    const std::filesystem::path data = ProgramDataDirectory(program);
    EXPECT_TRUE(data.is_absolute());
    EXPECT_NE(data, program.parent_path());
    EXPECT_EQ(data.filename(), "quellmark");
}

TEST(ProgramData, NoProgramFileGivesNoFolder) { EXPECT_EQ(ProgramDataDirectory({}), ""); }

TEST(ProgramData, TheRunningProgramIsThisTest) {
    const std::filesystem::path self = RunningProgramFile();
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "program_data_tests");
}

}  // namespace
}  // namespace quellmark
