// The ways out of the program, with the real serial lines on a
// pseudo-terminal behind COM1 and the two line requests recorded at the seam:
// the transmitter is never left keyed and the devices end up closed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "io/serial/LinuxSerialLines.h"
#include "station/Station.h"
#include "tests/support/FakeAudioInput.h"
#include "tests/support/FakeAudioOutput.h"
#include "tests/support/StationSurroundings.h"

namespace quellmark {
namespace {

constexpr int kBoth = TIOCM_DTR | TIOCM_RTS;

struct LineLog : ModemLineControl {
    std::vector<std::string> calls;
    bool Clear(int, int bits) override {
        calls.push_back(bits == kBoth ? "clear both" : "clear other");
        return true;
    }
    bool Set(int, int bits) override {
        calls.push_back(bits == kBoth ? "set both" : "set other");
        return true;
    }
    bool Keyed() const { return !calls.empty() && calls.back() == "set both"; }
};

struct RealLineStation : ::testing::Test {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    SerialPortMap ports;
    LineLog lines;
    fakes::StationSurroundings around;
    fakes::FakeAudioInput input;
    fakes::FakeAudioOutput output;
    std::unique_ptr<LinuxSerialLines> serial;
    std::unique_ptr<Station> station;

    void SetUp() override {
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        ASSERT_TRUE(ports.Map("COM1", ptsname(master)));
        serial = std::make_unique<LinuxSerialLines>(ports, lines);
        station = around.MakeStation(input, output, *serial);
        around.WriteConfig("G4XYZ COM1");
        station->FormActivate();
        ASSERT_TRUE(serial->IsOpen()) << serial->LastError();
        station->Button1Click();  // Tx ON
        ASSERT_TRUE(lines.Keyed());
        ASSERT_TRUE(output.isOpen);
    }
    void TearDown() override {
        if (master >= 0) close(master);
    }
};

TEST_F(RealLineStation, ShutdownInTransmitModeReleasesAndCloses) {
    station->Shutdown();
    // Cleared by the open itself and by the station's own release after it,
    // keyed by Tx ON, released on the way out: nothing but DTR and RTS.
    EXPECT_EQ(lines.calls, (std::vector<std::string>{"clear both", "clear both", "set both", "clear both"}));
    EXPECT_FALSE(serial->IsOpen());
    EXPECT_FALSE(output.isOpen);
    EXPECT_FALSE(input.isOpen);

    station->Shutdown();  // the next way out finds nothing left to do
    station->Exit1Click();
    EXPECT_EQ(lines.calls.size(), 4u);
}

TEST_F(RealLineStation, DestroyingTheStationInTransmitModeReleasesAndCloses) {
    station.reset();
    EXPECT_EQ(lines.calls.back(), "clear both");
    EXPECT_FALSE(serial->IsOpen());
    EXPECT_FALSE(output.isOpen);
}

TEST_F(RealLineStation, AnotherProgramCanTakeThePortOnlyAfterShutdown) {
    IoctlModemLines realLines;
    LinuxSerialLines other(ports, realLines);
    EXPECT_FALSE(other.Open("COM1")) << "held exclusively while the station runs";
    station->Shutdown();
    EXPECT_TRUE(other.Open("COM1")) << other.LastError();
    other.Close();
}

}  // namespace
}  // namespace quellmark
