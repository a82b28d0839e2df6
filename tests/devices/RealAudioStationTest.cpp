// Two stations in one process on real sound devices: one sends HELLO WORLD
// into the sound server's null sink, the other decodes it from the sink's
// monitor. Run through scripts/with-pulseaudio.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "station/Station.h"
#include "tests/support/FakeOperatorViews.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/FakeStationServices.h"
#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

// A station over the default sound devices, with an in-memory window.
struct SoundCardStation {
    explicit SoundCardStation(const std::string& config) {
        dir.Write("QUORTONE.INI", config);
        station->FormActivate();
    }
    ~SoundCardStation() { station->Shutdown(); }

    void Type(std::string_view keys) {
        for (const char key : keys) {
            const char c = station->Memo4KeyPress(key);
            if (c != '\0') views.InsertText(TextView::Memo4, std::string_view(&c, 1));
        }
    }
    // One pass of the window's event loop: each running timer ticks once.
    void Tick() {
        if (timers.Running(TimerId::Timer3)) station->Timer3Timer();
        if (timers.Running(TimerId::Timer1)) station->Timer1Timer();
        if (timers.Running(TimerId::Timer2)) station->Timer2Timer();
    }

    fakes::TempDirectory dir;
    fakes::FakeOperatorViews views;
    fakes::FakeTimers timers;
    fakes::RecordingMessageBoxes boxes;
    fakes::RecordingFaultReport faults;
    fakes::FakeDesktop desktop;
    PortAudioCapture input;
    PortAudioPlayback output;
    fakes::FakeSerialLines serial;
    std::unique_ptr<Station> station =
        std::make_unique<Station>(views, timers, boxes, faults, desktop, input, output, serial, dir.Path());
};

TEST(RealAudioStation, HelloWorldArrivesWithinFifteenSeconds) {
    SoundCardStation sender("DL1SND NONE\n");
    SoundCardStation receiver("DL2RCV NONE\n");
    ASSERT_TRUE(sender.boxes.shown.empty()) << sender.boxes.shown[0].text << ": " << sender.input.LastError();
    ASSERT_TRUE(receiver.boxes.shown.empty()) << receiver.boxes.shown[0].text << ": " << receiver.input.LastError();

    sender.Type("HELLO WORLD");
    sender.station->Button1Click();
    ASSERT_TRUE(sender.station->Transmitting());
    ASSERT_TRUE(sender.boxes.shown.empty()) << sender.boxes.shown[0].text << ": " << sender.output.LastError();

    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(15);
    Clock::duration longestPass{};
    auto lastPass = Clock::now();
    while (Clock::now() < giveUp && receiver.views.Text(TextView::Memo2).find("HELLO WORLD") == std::string::npos) {
        sender.Tick();
        receiver.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = Clock::now();
        longestPass = std::max(longestPass, now - lastPass);
        lastPass = now;
    }
    // Read before the receiver's capture closes.
    const std::uint32_t blocksReceived = receiver.station->Ring().writeCounter;
    const std::uint64_t receiverDropped = receiver.input.DroppedSamples();
    const std::uint64_t receiverOverflows = receiver.input.InputOverflows();
    const std::uint64_t senderSilence = sender.output.SilentSamples();
    sender.station->Button1Click();
    EXPECT_FALSE(sender.station->Transmitting());
    EXPECT_NE(receiver.views.Text(TextView::Memo2).find("HELLO WORLD"), std::string::npos)
        << "decoded: \"" << receiver.views.Text(TextView::Memo1) << "\"; " << blocksReceived
        << " blocks received, " << receiverDropped << " samples found no capture buffer, " << receiverOverflows
        << " input overflows, " << senderSilence << " samples of playback silence, longest event-loop pass "
        << std::chrono::duration<double>(longestPass).count() << " s";
}

}  // namespace
}  // namespace quellmark
