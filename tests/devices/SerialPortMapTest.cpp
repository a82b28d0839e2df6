/*
 * Checks how SerialPortMap turns the names COM1 to COM4 into device paths, starting from its
 * defaults and changed by "COMn=path" options or by a separate name and path. Each test builds a
 * fresh map, calls Map and reads the result back with PathOf. Refusals are checked twice over:
 * LastError must give the reason, and earlier paths must still stand.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "io/serial/SerialPortMap.h"

namespace quellmark {
namespace {

TEST(SerialPortMap, DefaultsToTheFourOnboardPorts) {
    const SerialPortMap ports;
    EXPECT_STREQ(ports.PathOf("COM1"), "/dev/ttyS0");
    EXPECT_STREQ(ports.PathOf("COM2"), "/dev/ttyS1");
    EXPECT_STREQ(ports.PathOf("COM3"), "/dev/ttyS2");
    EXPECT_STREQ(ports.PathOf("COM4"), "/dev/ttyS3");
}

TEST(SerialPortMap, CommandLineMappingReplacesOnlyItsPort) {
    SerialPortMap ports;
    ASSERT_TRUE(ports.Map("COM2=/dev/serial/by-id/usb-FTDI-if00-port0")) << ports.LastError();
    EXPECT_STREQ(ports.PathOf("COM2"), "/dev/serial/by-id/usb-FTDI-if00-port0");
    EXPECT_STREQ(ports.PathOf("COM1"), "/dev/ttyS0");
    // A later mapping of the same port wins over an earlier one, and a shorter path leaves no tail
    // of the longer one behind.
    ASSERT_TRUE(ports.Map("COM2=/dev/ttyUSB0"));
    EXPECT_STREQ(ports.PathOf("COM2"), "/dev/ttyUSB0");
}

struct BadOption {
    const char* option;
    const char* reasonPart;
};

// GoogleTest finds this by argument-dependent lookup and names the failing option in its output
// instead of dumping the struct's bytes.
void PrintTo(const BadOption& option, std::ostream* out) { *out << '"' << option.option << '"'; }

class BadMappingTest : public ::testing::TestWithParam<BadOption> {};

TEST_P(BadMappingTest, IsRefusedWithAReasonAndChangesNothing) {
    SerialPortMap ports;
    EXPECT_FALSE(ports.Map(GetParam().option));
    EXPECT_NE(std::string(ports.LastError()).find(GetParam().reasonPart), std::string::npos) << ports.LastError();
    EXPECT_STREQ(ports.PathOf("COM1"), "/dev/ttyS0");
    EXPECT_STREQ(ports.PathOf("COM4"), "/dev/ttyS3");
}

// Each reason is a fragment of the message, enough to tell the checks apart: no equals sign, a
// port outside the four, an empty path, or a name that is no port.
INSTANTIATE_TEST_SUITE_P(Options, BadMappingTest,
                         ::testing::Values(BadOption{"COM1", "expected COMn="}, BadOption{"COM5=/dev/ttyUSB0", "COM5"},
                                           BadOption{"COM1=", "no device path"},
                                           BadOption{"=/dev/ttyUSB0", "is not COM1"},
                                           BadOption{"SERIALPORT1=/dev/ttyUSB0", "is not COM1"},
                                           BadOption{"com1=/dev/ttyUSB0", "is not COM1"}));

TEST(SerialPortMap, OverlongPathIsRefused) {
    SerialPortMap ports;
    std::string option = "COM1=/dev/";
    // The path becomes "/dev/" plus kMaxPath characters, five more than kMaxPath before its
    // terminator is counted.
    option.append(SerialPortMap::kMaxPath, 'x');
    EXPECT_FALSE(ports.Map(option.c_str()));
    EXPECT_NE(std::string(ports.LastError()).find("longer than"), std::string::npos);
    EXPECT_STREQ(ports.PathOf("COM1"), "/dev/ttyS0");
}

TEST(SerialPortMap, LongestPathThatFitsIsKept) {
    SerialPortMap ports;
    std::string path(SerialPortMap::kMaxPath - 1, 'y');  // with its terminator, exactly the room there is
    path[0] = '/';
    ASSERT_TRUE(ports.Map("COM3", path.c_str())) << ports.LastError();
    EXPECT_EQ(ports.PathOf("COM3"), path);
}

}  // namespace
}  // namespace quellmark
