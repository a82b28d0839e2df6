/*
 * Checks how LinuxSerialLines opens, holds and releases a serial port and how it switches DTR and
 * RTS. The fixture maps COM1 to the slave of a pseudo-terminal, and most tests open that name and
 * then call SetLines. Line requests go either to a recorder that accepts them and keeps their
 * order, or to the real ioctl calls, which a pseudo-terminal refuses. Terminal modes are read back
 * from outside the port, through the master or a second descriptor on the slave.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "io/serial/LinuxSerialLines.h"

namespace quellmark {
namespace {

// Records the line requests instead of making them.
class RecordingLines : public ModemLineControl {
public:
    struct Call {
        bool set;
        int bits;
        // Lets whole call lists be compared at once, so a test fails on a wrong bit, a wrong order
        // or one request too many.
        bool operator==(const Call&) const = default;
    };
    // Reports success without looking at the descriptor, so the port under test sees a device that
    // accepts every change.
    bool Clear(int, int bits) override {
        calls.push_back({false, bits});
        return true;
    }
    bool Set(int, int bits) override {
        calls.push_back({true, bits});
        return true;
    }
    std::vector<Call> calls;
};

constexpr int kBoth = TIOCM_DTR | TIOCM_RTS;

// A pseudo-terminal whose slave stands in for the serial device behind COM1.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The path stays empty if any step fails, which is what SetUp tests for. ptsname returns a
        // shared static buffer, so the name is copied into the string at once.
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) slavePath_ = ptsname(master_);
    }
    ~PseudoTerminal() {
        if (master_ >= 0) close(master_);
    }
    const std::string& SlavePath() const { return slavePath_; }
    // The descriptor stays owned by this object, so callers must not close it; it is -1 after
    // HangUp.
    int Master() const { return master_; }
    // Closes the master side: the slave is hung up, as a device unplugged.
    void HangUp() {
        close(master_);
        // Keeps the destructor from closing the same number again, which by then could belong to
        // another file.
        master_ = -1;
    }

private:
    int master_ = -1;
    std::string slavePath_;
};

class SerialLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // COM1 being mapped.
        ASSERT_FALSE(pty.SlavePath().empty()) << "no pseudo-terminal available";
        ASSERT_TRUE(ports.Map("COM1", pty.SlavePath().c_str())) << ports.LastError();
    }
    PseudoTerminal pty;
    SerialPortMap ports;
    RecordingLines lines;
};

// HUPCL makes the kernel drop DTR and RTS at the port's last close, so a
// station killed while keyed leaves the line released; a port that came
// without it gets it.
TEST_F(SerialLinesTest, OpeningSetsHangUpOnCloseSoThatADeadStationLeavesTheLinesDown) {
    // Opened before the port takes the device, because a held port may refuse further opens.
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    const int observer = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(observer, 0) << std::strerror(errno);
    termios modes{};
    ASSERT_EQ(tcgetattr(observer, &modes), 0);
    // Taken away first, so that finding the flag after Open proves that Open set it.
    modes.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    ASSERT_EQ(tcsetattr(observer, TCSANOW, &modes), 0);
    const speed_t speed = cfgetospeed(&modes);
    {
        LinuxSerialLines port(ports, lines);
        ASSERT_TRUE(port.Open("COM1")) << port.LastError();
        ASSERT_EQ(tcgetattr(observer, &modes), 0);
        EXPECT_NE(modes.c_cflag & HUPCL, 0u);
        EXPECT_EQ(cfgetospeed(&modes), speed) << "the rest of the port's settings stay";
    }
    close(observer);
}

// A station killed while keyed (SIGKILL: none of its code runs): the kernel
// closes the port, and with HUPCL its close drops DTR and RTS. On a
// pseudo-terminal the close shows as the hangup its master sees.
TEST_F(SerialLinesTest, AProcessKilledWhileKeyedLeavesThePortClosedWithHupclWithinASecond) {
    termios modes{};
    ASSERT_EQ(tcgetattr(pty.Master(), &modes), 0);
    // With the flag cleared here, its return tells the parent that the child has opened the port.
    modes.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    ASSERT_EQ(tcsetattr(pty.Master(), TCSANOW, &modes), 0);
    // The child works on its own copy of the fixture, so the requests it records never reach the
    // parent's list. The parent can follow it only through the terminal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LinuxSerialLines port(ports, lines);
        // _exit ends the child without running destructors or the rest of the test program a
        // second time.
        if (!port.Open("COM1") || !port.SetLines(true, true)) _exit(1);
        // pause returns after a handled signal, so the loop keeps the child from running on into
        // the parent's half of the test.
        for (;;) pause();
    }
    // Opened and keyed once HUPCL shows (the master shares the slave's modes).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a child that failed to open the port into a failed assertion below
    // instead of an endless wait.
    while ((tcgetattr(pty.Master(), &modes) != 0 || (modes.c_cflag & HUPCL) == 0) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(modes.c_cflag & HUPCL, 0u) << "the keyed port has no HUPCL";
    pollfd hangup{pty.Master(), POLLHUP, 0};
    ASSERT_EQ(poll(&hangup, 1, 0), 0) << "the port is open in the child";
    kill(child, SIGKILL);
    const auto killed = std::chrono::steady_clock::now();
    // The wait is longer than the one second allowed, so a close after 1.5 s is still seen and
    // then fails on its time.
    const int ready = poll(&hangup, 1, 2000);
    const auto closedAfter = std::chrono::steady_clock::now() - killed;
    // Reaps the child before the assertions, so that a failure leaves no zombie behind. The time
    // was taken earlier and does not include this wait.
    waitpid(child, nullptr, 0);
    ASSERT_EQ(ready, 1);
    EXPECT_NE(hangup.revents & POLLHUP, 0);
    EXPECT_LT(closedAfter, std::chrono::seconds(1));
}

TEST_F(SerialLinesTest, OpeningTurnsBothLinesOffInOneRequest) {
    LinuxSerialLines port(ports, lines);
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    EXPECT_TRUE(port.IsOpen());
    // One entry with both bits: two separate clears would fail here, and so would a set.
    EXPECT_EQ(lines.calls, (std::vector<RecordingLines::Call>{{false, kBoth}}));
}

TEST_F(SerialLinesTest, KeyingSetsExactlyDtrAndRtsAndReleasingClearsThem) {
    LinuxSerialLines port(ports, lines);
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    // Drops the clear made by opening, leaving only what SetLines asks for.
    lines.calls.clear();
    port.SetLines(true, true);
    EXPECT_EQ(lines.calls, (std::vector<RecordingLines::Call>{{true, kBoth}}));
    lines.calls.clear();
    port.SetLines(false, false);
    EXPECT_EQ(lines.calls, (std::vector<RecordingLines::Call>{{false, kBoth}}));
}

TEST_F(SerialLinesTest, MixedLineStatesTouchOnlyTheirOwnLine) {
    LinuxSerialLines port(ports, lines);
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    lines.calls.clear();
    port.SetLines(true, false);
    port.SetLines(false, true);
    // When the states differ, each call makes two requests, the set before the clear: (true,
    // false) raises DTR and then lowers RTS, (false, true) raises RTS and then lowers DTR.
    EXPECT_EQ(lines.calls, (std::vector<RecordingLines::Call>{
                               {true, TIOCM_DTR}, {false, TIOCM_RTS}, {true, TIOCM_RTS}, {false, TIOCM_DTR}}));
}

TEST_F(SerialLinesTest, LinesAreNotTouchedWhileNoPortIsOpen) {
    LinuxSerialLines port(ports, lines);
    port.SetLines(true, true);
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    port.Close();
    // Drops what opening and closing recorded, so the check sees what SetLines asks of a closed
    // port.
    lines.calls.clear();
    port.SetLines(true, true);
    EXPECT_TRUE(lines.calls.empty());
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialLinesTest, SecondOpenOfAHeldPortFailsUntilItIsReleased) {
    LinuxSerialLines first(ports, lines);
    ASSERT_TRUE(first.Open("COM1")) << first.LastError();
    // The second port has its own recorder, which shows that a refused open makes no line request;
    // a clear at that point would unkey the holder's transmitter.
    RecordingLines otherLines;
    LinuxSerialLines second(ports, otherLines);
    EXPECT_FALSE(second.Open("COM1"));
    EXPECT_NE(std::string(second.LastError()).find(pty.SlavePath()), std::string::npos) << second.LastError();
    EXPECT_TRUE(otherLines.calls.empty());
    first.Close();
    EXPECT_TRUE(second.Open("COM1")) << second.LastError();
}

TEST_F(SerialLinesTest, RealLineRequestsLeaveSpeedAndFramingAsTheyWere) {
    termios before{};
    ASSERT_EQ(tcgetattr(pty.Master(), &before), 0);
    // A pseudo-terminal refuses these requests, so the results of SetLines are not checked here;
    // what counts is that the modes come through unchanged.
    IoctlModemLines realLines;
    LinuxSerialLines port(ports, realLines);
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    port.SetLines(true, true);
    port.SetLines(false, false);
    termios after{};
    ASSERT_EQ(tcgetattr(pty.Master(), &after), 0);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
    EXPECT_EQ(before.c_oflag, after.c_oflag);
    // Adding the bit to the old value makes the comparison hold whether or not the port had HUPCL
    // before.
    EXPECT_EQ(before.c_cflag | HUPCL, after.c_cflag) << "only HUPCL is added, for a release at any close";
    EXPECT_EQ(before.c_lflag, after.c_lflag);
    EXPECT_EQ(cfgetospeed(&before), cfgetospeed(&after));
    EXPECT_EQ(cfgetispeed(&before), cfgetispeed(&after));
}

// A pseudo-terminal has no modem lines, and one whose other end has gone
// behaves like a USB adapter pulled out: each refusal names port, path and
// the system's reason.
TEST_F(SerialLinesTest, RefusedLineChangesSayWhichPortAndWhy) {
    IoctlModemLines realLines;
    LinuxSerialLines port(ports, realLines);
    // Opening succeeds even though the pseudo-terminal cannot carry out the clear that goes with
    // it; the refusal is reported by SetLines.
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    EXPECT_FALSE(port.SetLines(true, true));
    EXPECT_EQ(std::string(port.LastError()),
              "cannot raise DTR and RTS of COM1 (" + pty.SlavePath() + "): " + std::strerror(ENOTTY));
    // The port still holds its descriptor, but the system now answers with EIO instead of ENOTTY,
    // so the message must come from the latest failure.
    pty.HangUp();
    EXPECT_FALSE(port.SetLines(false, false));
    EXPECT_EQ(std::string(port.LastError()),
              "cannot lower DTR and RTS of COM1 (" + pty.SlavePath() + "): " + std::strerror(EIO));
}

TEST_F(SerialLinesTest, AcceptedLineChangesReportSuccess) {
    LinuxSerialLines port(ports, lines);
    EXPECT_FALSE(port.SetLines(false, false)) << "no port open";
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    EXPECT_TRUE(port.SetLines(true, true));
    EXPECT_TRUE(port.SetLines(false, false));
}

TEST_F(SerialLinesTest, MissingDeviceFailsWithItsPath) {
    // Map takes a path without checking that the device exists; the failure comes from Open.
    ASSERT_TRUE(ports.Map("COM2", "/nonexistent/ttyUSB9"));
    LinuxSerialLines port(ports, lines);
    EXPECT_FALSE(port.Open("COM2"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(std::string(port.LastError()).find("/nonexistent/ttyUSB9"), std::string::npos) << port.LastError();
    EXPECT_TRUE(lines.calls.empty());
}

TEST_F(SerialLinesTest, AFileThatIsNoTerminalIsRefused) {
    // mkstemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char path[] = "/tmp/quellmark-not-a-tty-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(ports.Map("COM3", path));
    LinuxSerialLines port(ports, lines);
    EXPECT_FALSE(port.Open("COM3"));
    EXPECT_NE(std::string(port.LastError()).find("not a serial device"), std::string::npos) << port.LastError();
    EXPECT_TRUE(lines.calls.empty());
    unlink(path);
}

TEST_F(SerialLinesTest, OpeningAnotherPortReleasesTheFirst) {
    // Declared before the port, so its master outlives the port that opens its slave.
    PseudoTerminal other;
    ASSERT_TRUE(ports.Map("COM4", other.SlavePath().c_str()));
    LinuxSerialLines port(ports, lines);
    ASSERT_TRUE(port.Open("COM1")) << port.LastError();
    ASSERT_TRUE(port.Open("COM4")) << port.LastError();
    RecordingLines otherLines;
    LinuxSerialLines again(ports, otherLines);
    // A held port refuses a second open, so this success shows that moving to COM4 let go of COM1.
    EXPECT_TRUE(again.Open("COM1")) << again.LastError();
}

class BadPortNameTest : public SerialLinesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPortNameTest, IsRefusedWithoutOpeningAnything) {
    LinuxSerialLines port(ports, lines);
    // The map has no path for these names, and Open must refuse them with a message about the
    // name, not about a device.
    EXPECT_EQ(ports.PathOf(GetParam()), nullptr);
    EXPECT_FALSE(port.Open(GetParam()));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(std::string(port.LastError()).find("not a serial port name"), std::string::npos) << port.LastError();
    EXPECT_TRUE(lines.calls.empty());
}

// Names must match exactly: case and surrounding spaces count, COM10 must not pass for COM1, and a
// device path is no substitute for a name. COM0 and COM5 lie just outside the COM1 to COM4 that
// the other tests map.
INSTANTIATE_TEST_SUITE_P(Names, BadPortNameTest,
                         ::testing::Values("", "NONE", "COM0", "COM5", "COM10", "com1", "COM1 ", " COM1", "COM",
                                           "/dev/ttyS0", "LPT1"));

// Stands apart from the fixture because a null name needs no pseudo-terminal, and it could not be
// built into a std::string for the parameter list's kind of message.
TEST(SerialLinesNullName, IsRefused) {
    SerialPortMap ports;
    RecordingLines lines;
    LinuxSerialLines port(ports, lines);
    EXPECT_FALSE(port.Open(nullptr));
    EXPECT_TRUE(lines.calls.empty());
}

}  // namespace
}  // namespace quellmark
