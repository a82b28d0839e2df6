/*
 * Checks which folder the station works in and that the folder can be made ready. The choice is a
 * pure function of its inputs, so a table covers it, while preparation is tried on a real
 * temporary directory.
 */
#include "station/StationFolder.h"

#include <gtest/gtest.h>

#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

TEST(StationFolder, OptionThenAFolderWithItsConfigurationThenThePerUserFolder) {
    struct Case {
        StationFolderInputs inputs;
        const char* expected;
    };
    // The order of precedence, top to bottom. A relative data folder is passed over in favour of
    // the home folder, and with neither available the current folder remains.
    const Case cases[] = {
        {{"/srv/station", "/home/op/desk", true, "/x", "/home/op"}, "/srv/station"},
        {{"", "/home/op/g4xyz", true, "/x", "/home/op"}, "/home/op/g4xyz"},
        {{"", "/home/op", false, "/home/op/data", "/home/op"}, "/home/op/data/quellmark"},
        {{"", "/home/op", false, "", "/home/op"}, "/home/op/.local/share/quellmark"},
        {{"", "/home/op", false, "relative/data", "/home/op"}, "/home/op/.local/share/quellmark"},
        {{"", "/tmp/run", false, "", ""}, "/tmp/run"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseStationFolder(c.inputs), c.expected) << c.expected;
}

TEST(StationFolder, IsCreatedOnFirstStartAndAFileInTheWayIsNamed) {
    fakes::TempDirectory dir;
    EXPECT_EQ(PrepareStationFolder(dir.File("data/quellmark")), "");
    EXPECT_TRUE(dir.Exists("data/quellmark"));
    EXPECT_EQ(PrepareStationFolder(dir.File("data/quellmark")), "");  // already there
    dir.Write("plain", "x");
    // A directory cannot be created below a regular file, so the call returns a message; an empty
    // string means success.
    EXPECT_NE(PrepareStationFolder(dir.File("plain/quellmark")), "");
}

}  // namespace
}  // namespace quellmark
