// The sound server killed while the station transmits, on real devices: the
// station notices that playback stopped, releases PTT (the real serial lines
// on a pseudo-terminal) within 2 s and keeps answering. Run through
// scripts/with-pulseaudio.sh, which names the server's process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "io/serial/LinuxSerialLines.h"
#include "station/Station.h"
#include "tests/support/StationSurroundings.h"

namespace quellmark {
namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal has no modem lines of its own: the line requests are
// kept here, with the time the keyed line was last released (a release of a
// line already released changes nothing on the air).
struct LineLog : ModemLineControl {
    bool keyed = false;
    Clock::time_point releasedAt{};
    bool Clear(int, int) override {
        if (keyed) releasedAt = Clock::now();
        keyed = false;
        return true;
    }
    bool Set(int, int) override {
        keyed = true;
        return true;
    }
};

struct PseudoTerminal {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    PseudoTerminal() {
        if (master >= 0 && (grantpt(master) != 0 || unlockpt(master) != 0)) {
            close(master);
            master = -1;
        }
    }
    ~PseudoTerminal() {
        if (master >= 0) close(master);
    }
};

TEST(RealAudioServerLoss, KilledMidTransmissionReleasesPttWithinTwoSeconds) {
    const char* serverPid = std::getenv("QUELLMARK_PULSE_PID");
    if (serverPid == nullptr) GTEST_SKIP() << "run through scripts/with-pulseaudio.sh";
    PseudoTerminal pty;
    ASSERT_GE(pty.master, 0);
    SerialPortMap ports;
    ASSERT_TRUE(ports.Map("COM1", ptsname(pty.master)));
    LineLog lines;
    LinuxSerialLines serial(ports, lines);

    fakes::StationSurroundings around;
    PortAudioCapture input;
    PortAudioPlayback output;
    const std::unique_ptr<Station> station = around.MakeStation(input, output, serial);
    auto tick = [&] {
        around.Tick(*station);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    auto tickFor = [&](std::chrono::milliseconds span) {
        for (const auto until = Clock::now() + span; Clock::now() < until;) tick();
    };

    around.WriteConfig("G4XYZ COM1");
    station->FormActivate();
    ASSERT_TRUE(around.boxes.shown.empty()) << around.boxes.shown[0].text << ": " << input.LastError();
    station->Button1Click();  // Tx ON
    ASSERT_TRUE(station->Transmitting());
    ASSERT_TRUE(lines.keyed);
    // Through PulseAudio the first buffer is done about 2 s after the open
    // (later on a busy machine): a few buffers played show the server works.
    for (const auto giveUp = Clock::now() + std::chrono::seconds(20);
         station->Playback().Notices() <= 2 && station->Transmitting() && Clock::now() < giveUp;) {
        tick();
    }
    ASSERT_GT(station->Playback().Notices(), 2u);
    ASSERT_TRUE(station->Transmitting()) << "a working server must not be taken for a dead one";

    ASSERT_EQ(kill(std::atoi(serverPid), SIGKILL), 0);
    const Clock::time_point killedAt = Clock::now();
    for (const auto giveUp = killedAt + std::chrono::seconds(10); lines.keyed && Clock::now() < giveUp;) tick();
    ASSERT_FALSE(lines.keyed) << "PTT still keyed 10 s after the sound server died";
    const double seconds = std::chrono::duration<double>(lines.releasedAt - killedAt).count();
    EXPECT_LT(seconds, 2.0);
    EXPECT_FALSE(station->Transmitting());
    ASSERT_FALSE(around.boxes.shown.empty());
    EXPECT_EQ(around.boxes.shown[0].text, "Audio output stopped, transmitting stopped");
    std::fprintf(stderr, "PTT released %.2f s after the sound server was killed\n", seconds);

    // Still answering: another transmission is refused its device and keys
    // nothing; the window's ticks go on.
    station->Button1Click();
    EXPECT_FALSE(lines.keyed);
    EXPECT_FALSE(station->Transmitting());
    tickFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(around.timers.Running(TimerId::Timer1));
    EXPECT_TRUE(around.timers.Running(TimerId::Timer3));
    station->Shutdown();
}

}  // namespace
}  // namespace quellmark
