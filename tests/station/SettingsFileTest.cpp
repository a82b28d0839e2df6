/*
 * Checks SettingsFile, which keeps key=value lines, against real files in a temporary folder. The
 * usual path is to write a file, Load it, ask for values with Get, change them with Set and write
 * them back with Save. A setting passed to Get carries its key and its default, which is the
 * answer when the value is absent or does not fit. Problems with loading or with values go to the
 * callback given at construction, while Save returns its reason as text, empty on success.
 */
#include "station/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "station/StationSettingKeys.h"
#include "tests/station/SettingsRig.h"
#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

using fakes::SettingsRig;

TEST(SettingsFile, MissingFileGivesDefaultsAndOneWarning) {
    SettingsRig rig;
    rig.settings.Load();
    EXPECT_EQ(rig.settings.Get(settings::kPeriodSeconds), "30");
    EXPECT_EQ(rig.settings.Get(settings::kWatchdogMinutes), 10);
    EXPECT_EQ(rig.settings.Get(settings::kSaveRecordings), "none");
    // Three values were asked for, yet the missing file is reported once and not per key.
    ASSERT_EQ(rig.warnings.size(), 1u);
    EXPECT_NE(rig.warnings[0].find("quellmark.conf"), std::string::npos);
}

TEST(SettingsFile, ReadsKeysWithSpacesCommentsAndCrLf) {
    SettingsRig rig;
    // Spaces around key and value are dropped, and so is the carriage return: " period = 15 \r"
    // gives "period" and "15". The space inside "USB Audio" stays. Comments and blank lines cause
    // no warning.
    rig.dir.Write("quellmark.conf", "# station\n period = 15 \r\nsave=pinged\n\nwatchdog_minutes=3\ninput_device= USB Audio \n");
    rig.settings.Load();
    EXPECT_EQ(rig.settings.Get(settings::kPeriodSeconds), "15");
    EXPECT_EQ(rig.settings.Get(settings::kSaveRecordings), "pinged");
    EXPECT_EQ(rig.settings.Get(settings::kWatchdogMinutes), 3);
    EXPECT_EQ(rig.settings.Get(TextSetting{"input_device", ""}), "USB Audio");
    // A key absent from a loaded file gives its default silently.
    EXPECT_EQ(rig.settings.Get(TextSetting{"output_device", "default"}), "default");
    EXPECT_TRUE(rig.warnings.empty());
}

TEST(SettingsFile, ValuesThatDoNotFitGiveTheDefaultAndNameTheKey) {
    // 0 and 121 are out of range, "5x" must not pass as 5, and the last number exceeds a 32-bit
    // integer and must not wrap round to a value that fits.
    for (const char* line : {"watchdog_minutes=0", "watchdog_minutes=121", "watchdog_minutes=5x",
                             "watchdog_minutes=", "watchdog_minutes=99999999999"}) {
        SettingsRig rig;
        rig.dir.Write("quellmark.conf", std::string(line) + "\n");
        rig.settings.Load();
        EXPECT_EQ(rig.settings.Get(settings::kWatchdogMinutes), 10) << line;
        ASSERT_EQ(rig.warnings.size(), 1u) << line;
        EXPECT_NE(rig.warnings[0].find("watchdog_minutes"), std::string::npos);
    }
    SettingsRig rig;
    // A well-formed number can still be refused: 7 is not an accepted period.
    rig.dir.Write("quellmark.conf", "period=7\n");
    rig.settings.Load();
    EXPECT_EQ(rig.settings.Get(settings::kPeriodSeconds), "30");
    EXPECT_EQ(rig.warnings.size(), 1u);
}

TEST(SettingsFile, MalformedLinesGiveOneWarningAndAreKeptWhenRewriting) {
    SettingsRig rig;
    rig.dir.Write("quellmark.conf", "period=15\nthis is not a setting\n=5\nrig_model=1021\n");
    rig.settings.Load();
    ASSERT_EQ(rig.warnings.size(), 1u);
    // Lines are counted from 1, and both bad ones share a single warning.
    EXPECT_NE(rig.warnings[0].find("lines 2, 3"), std::string::npos) << rig.warnings[0];
    EXPECT_EQ(rig.settings.Get(settings::kPeriodSeconds), "15");

    rig.settings.Set("period", "60");
    rig.settings.Set(settings::kWatchdogMinutes, 20);
    EXPECT_EQ(rig.settings.Save(), "");
    // A key already in the file is changed where it stands, and a new one goes to the end. The
    // malformed lines come back unchanged, so a typing mistake is not lost by saving.
    EXPECT_EQ(rig.dir.Read("quellmark.conf"),
              "period=60\nthis is not a setting\n=5\nrig_model=1021\nwatchdog_minutes=20\n");
}

TEST(SettingsFile, RewritingKeepsOtherFeaturesKeysAndReadsBackTheSame) {
    SettingsRig rig;
    rig.dir.Write("quellmark.conf", "# mine\nreceiver=enhanced\nptt_method=rts\n");
    rig.settings.Load();
    rig.settings.Set("save", "all");
    // Set works on keys by name, so a key needs no declared setting to be changed or kept.
    rig.settings.Set("receiver", "standard");
    ASSERT_EQ(rig.settings.Save(), "");
    EXPECT_EQ(rig.dir.Read("quellmark.conf"), "# mine\nreceiver=standard\nptt_method=rts\nsave=all\n");

    SettingsFile again(rig.dir.File("quellmark.conf"), [](const std::string&) {});
    again.Load();
    EXPECT_EQ(again.Get(settings::kSaveRecordings), "all");
    EXPECT_EQ(again.Get(TextSetting{"ptt_method", ""}), "rts");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.dir.Path()), {}), 1);
}

TEST(SettingsFile, RefusesLineBreaksAndBadKeys) {
    SettingsRig rig;
    // A value with a line break would spill into a second line of the file.
    EXPECT_FALSE(rig.settings.Set("input_device", "two\nlines"));
    EXPECT_FALSE(rig.settings.Set("has space", "x"));
    // An empty key would be written as "=x", a form that Load reports as malformed.
    EXPECT_FALSE(rig.settings.Set("", "x"));
    EXPECT_TRUE(rig.settings.Set("input_device", "hw:1,0 (USB)"));
    EXPECT_EQ(rig.settings.Get(TextSetting{"input_device", ""}), "hw:1,0 (USB)");
}

TEST(SettingsFile, UnreadableFileGivesDefaultsAndOneWarning) {
    SettingsRig rig;
    // The path exists, so this takes a different route from the missing file and has its own
    // warning text.
    std::filesystem::create_directory(rig.dir.File("quellmark.conf"));  // a folder cannot be read as a file
    rig.settings.Load();
    EXPECT_EQ(rig.settings.Get(settings::kTxPeriod), "1st");
    ASSERT_EQ(rig.warnings.size(), 1u);
    EXPECT_NE(rig.warnings[0].find("Cannot read"), std::string::npos) << rig.warnings[0];
}

TEST(SettingsFile, FailedSaveNamesTheReasonAndLeavesTheOldFile) {
    fakes::TempDirectory dir;
    SettingsFile missingFolder(dir.File("gone/quellmark.conf"), [](const std::string&) {});
    missingFolder.Set("save", "all");
    EXPECT_NE(missingFolder.Save(), "");

    dir.Write("quellmark.conf", "save=pinged\n");
    SettingsFile settings(dir.File("quellmark.conf"), [](const std::string&) {});
    // Loading happens while the target is still an ordinary file, so the failure below arises in
    // Save alone.
    settings.Load();
    settings.Set("save", "all");
    // The target is replaced by a folder of the same name: rename fails.
    std::filesystem::remove(dir.File("quellmark.conf"));
    std::filesystem::create_directory(dir.File("quellmark.conf"));
    // A file inside keeps the folder from being empty, and its content shows afterwards that the
    // failed save touched nothing.
    dir.Write("quellmark.conf/keep", "x");
    const std::string reason = settings.Save();
    EXPECT_NE(reason.find("quellmark.conf"), std::string::npos) << reason;
    EXPECT_EQ(dir.Read("quellmark.conf/keep"), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

TEST(SettingsFile, SpecialFilesAreRefusedAtOnceWithTheDefaults) {
    SettingsRig fifo;
    // Opening a FIFO for reading normally blocks until a writer appears, so a Load that simply
    // opened it would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.dir.File("quellmark.conf").c_str(), 0644), 0);
    std::vector<std::string> devices;
    for (const char* device : {"/dev/zero", "/dev/full", "/dev/urandom"}) {
        // Devices that this system lacks are left out.
        if (std::filesystem::exists(device)) devices.emplace_back(device);
    }
    // A FIFO nobody writes, and links to devices that never end.
    fifo.settings.Load();
    EXPECT_EQ(fifo.settings.Get(settings::kWatchdogMinutes), 10);
    ASSERT_EQ(fifo.warnings.size(), 1u);
    EXPECT_NE(fifo.warnings[0].find("not a regular file"), std::string::npos) << fifo.warnings[0];
    for (const std::string& device : devices) {
        SettingsRig rig;
        // The settings path is a link here, so the refusal has to depend on what the link leads
        // to.
        std::filesystem::create_symlink(device, rig.dir.File("quellmark.conf"));
        rig.settings.Load();
        EXPECT_EQ(rig.settings.Get(settings::kWatchdogMinutes), 10) << device;
        ASSERT_EQ(rig.warnings.size(), 1u) << device;
        EXPECT_NE(rig.warnings[0].find("not a regular file"), std::string::npos) << rig.warnings[0];
        rig.settings.Set("save", "all");
        EXPECT_NE(rig.settings.Save(), "") << device;  // never written to the device
    }
}

TEST(SettingsFile, WhatTheOperatorMadeReadOnlyOrTooLongIsNeverRewritten) {
    {
        SettingsRig rig;
        rig.dir.Write("quellmark.conf", "save=pinged\n");
        ::chmod(rig.dir.File("quellmark.conf").c_str(), 0444);
        rig.settings.Load();
        EXPECT_EQ(rig.settings.Get(settings::kSaveRecordings), "pinged");
        rig.settings.Set("save", "all");
        // The refusal cannot be left to the system: replacing a file by rename needs write
        // permission on the folder only, and root may write to a 0444 file anyway.
        const std::string reason = rig.settings.Save();
        EXPECT_NE(reason.find("read-only; changes are not saved"), std::string::npos) << reason;
        EXPECT_EQ(rig.dir.Read("quellmark.conf"), "save=pinged\n");
        struct stat info {};
        ::stat(rig.dir.File("quellmark.conf").c_str(), &info);
        // Unchanged permission bits show that no fresh file took the place of the old one.
        EXPECT_EQ(info.st_mode & 0777, 0444u);
    }
    SettingsRig rig;
    // The first line takes 12 characters and the last line break one more, so the file exceeds the
    // read limit by 13. The setting lies before the limit and is still read.
    const std::string huge = "save=pinged\n" + std::string(SettingsFile::kReadLimit, '#') + "\n";
    rig.dir.Write("quellmark.conf", huge);
    rig.settings.Load();
    EXPECT_EQ(rig.settings.Get(settings::kSaveRecordings), "pinged");
    ASSERT_EQ(rig.warnings.size(), 1u);
    // Writing back only the part that was read would cut off the rest, so the warning announces at
    // loading that saving is off.
    EXPECT_NE(rig.warnings[0].find("changes are not saved"), std::string::npos) << rig.warnings[0];
    rig.settings.Set("save", "all");
    EXPECT_NE(rig.settings.Save(), "");
    // Compares the whole text, which would reveal a shortened tail as well as a changed setting.
    EXPECT_EQ(rig.dir.Read("quellmark.conf"), huge);
}

}  // namespace
}  // namespace quellmark
