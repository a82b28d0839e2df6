/*
 * Checks on real temporary folders that a station folder has one lock holder at a time, that the
 * lock ends with its holder, and that a refusal explains itself.
 */
#include "station/StationFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

TEST(StationFolderLock, OneHolderAtATimeNamedToTheOthers) {
    fakes::TempDirectory dir;
    {
        const StationFolderLock first(dir.Path());
        ASSERT_TRUE(first.Held()) << first.Refusal();
        // Both holders live in this process, so the process named in the refusal is the test's
        // own.
        const StationFolderLock second(dir.Path());
        EXPECT_FALSE(second.Held());
        EXPECT_NE(second.Refusal().find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
            << second.Refusal();
        EXPECT_NE(second.Refusal().find(dir.Path()), std::string::npos);
    }
    // Free again once the holder is gone, also when it left its file behind.
    EXPECT_TRUE(std::filesystem::exists(dir.File(kFolderLockName)));
    EXPECT_TRUE(StationFolderLock(dir.Path()).Held());
}

TEST(StationFolderLock, AFolderThatCannotHoldTheLockSaysWhy) {
    fakes::TempDirectory dir;
    // A directory takes the lock file's name, so the lock cannot be taken there.
    std::filesystem::create_directory(dir.File(kFolderLockName));
    const StationFolderLock lock(dir.Path());
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(lock.Refusal().find("cannot lock the station folder"), std::string::npos) << lock.Refusal();
}

}  // namespace
}  // namespace quellmark
