// Two stations in one process on real sound devices: one sends HELLO WORLD
// into the sound server's null sink, the other decodes it from the sink's
// monitor. Run through scripts/with-pulseaudio.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "station/Station.h"
#include "tests/devices/CollectingSink.h"
#include "tests/devices/ToneMeasure.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/StationSurroundings.h"

namespace quellmark {
namespace {

// A station over the default sound devices, with an in-memory window.
struct SoundCardStation : fakes::StationSurroundings {
    explicit SoundCardStation(const std::string& config, DeviceRate rate = {}) : input("", rate), output("", rate) {
        WriteConfig(config);
        station->FormActivate();
    }
    ~SoundCardStation() { station->Shutdown(); }

    void Type(std::string_view keys) { StationSurroundings::Type(*station, TextView::Memo4, keys); }
    void Tick() { StationSurroundings::Tick(*station); }

    PortAudioCapture input;
    PortAudioPlayback output;
    fakes::FakeSerialLines serial;
    std::unique_ptr<Station> station = MakeStation(input, output, serial);
};

// What a station reported on its way (a device it took for lost, say), for
// a failure's message.
std::string Reported(const fakes::StationSurroundings& station) {
    std::string all;
    for (const auto& box : station.boxes.shown) all += " [box: " + box.text + "]";
    for (const auto& report : station.faults.reports) all += " [fault: " + report + "]";
    return all.empty() ? " nothing" : all;
}

// Sends HELLO WORLD from one station to the other, both with the card at
// `deviceRate` (0: the station's own 11025).
void SendHelloWorld(int deviceRate, std::vector<std::int16_t>* sinkAt48000 = nullptr) {
    SoundCardStation sender("DL1SND NONE\n", DeviceRate{deviceRate, 0});
    SoundCardStation receiver("DL2RCV NONE\n", DeviceRate{deviceRate, 0});
    ASSERT_TRUE(sender.boxes.shown.empty()) << sender.boxes.shown[0].text << ": " << sender.input.LastError();
    ASSERT_TRUE(receiver.boxes.shown.empty()) << receiver.boxes.shown[0].text << ": " << receiver.input.LastError();

    sender.Type("HELLO WORLD");
    sender.station->Button1Click();
    ASSERT_TRUE(sender.station->Transmitting());
    ASSERT_TRUE(sender.boxes.shown.empty()) << sender.boxes.shown[0].text << ": " << sender.output.LastError();
    if (deviceRate != 0) {
        EXPECT_EQ(sender.output.DeviceSampleRate(), deviceRate);
        EXPECT_EQ(receiver.input.DeviceSampleRate(), deviceRate);
    }
    // What the sender plays, as the sink's monitor has it at 48000 samples/s
    // with no conversion of ours.
    PortAudioCapture monitor;
    testing::CollectingSink monitored;
    testing::BufferSet monitorBuffers(8, 48000 / 2);
    if (sinkAt48000 != nullptr) {
        AudioFormat format;
        format.samplesPerSecond = 48000;
        format.averageBytesPerSecond = 2 * 48000;
        ASSERT_TRUE(monitor.Open(format, monitored)) << monitor.LastError();
        for (AudioBufferHeader& header : monitorBuffers.headers) {
            monitor.Prepare(header);
            monitor.Queue(header);
        }
        monitor.Start();
    }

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
    // The monitor is filled while the sender goes on sending.
    while (sinkAt48000 != nullptr && Clock::now() < giveUp + std::chrono::seconds(10) &&
           monitored.Notices().size() < monitorBuffers.headers.size()) {
        sender.Tick();
        receiver.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Read before the receiver's capture closes.
    const std::uint32_t blocksReceived = receiver.station->Ring().writeCounter;
    const std::uint64_t receiverDropped = receiver.input.DroppedSamples();
    const std::uint64_t receiverOverflows = receiver.input.InputOverflows();
    const std::uint64_t senderSilence = sender.output.SilentSamples();
    const std::uint64_t senderUnderflows = sender.output.OutputUnderflows();
    sender.station->Button1Click();
    EXPECT_FALSE(sender.station->Transmitting());
    EXPECT_NE(receiver.views.Text(TextView::Memo2).find("HELLO WORLD"), std::string::npos)
        << "decoded: \"" << receiver.views.Text(TextView::Memo1) << "\"; " << blocksReceived
        << " blocks received, " << receiverDropped << " samples found no capture buffer, " << receiverOverflows
        << " input overflows, " << senderSilence << " samples of playback silence, " << senderUnderflows
        << " output underflows, longest event-loop pass "
        << std::chrono::duration<double>(longestPass).count() << " s; the sender reported" << Reported(sender)
        << ", the receiver" << Reported(receiver);
    if (sinkAt48000 == nullptr) return;
    // The monitor's first buffers hold the sender's start; the rest of the
    // sending is what is measured.
    monitor.Close();
    for (const auto& notice : monitored.Notices()) {
        sinkAt48000->insert(sinkAt48000->end(), notice.samples.begin(), notice.samples.end());
    }
}

TEST(RealAudioStation, HelloWorldArrivesWithinFifteenSeconds) { SendHelloWorld(0); }

// The card opened at 48000 samples/s: the station converts both ways, still
// decodes, and its tones leave the card on frequency.
TEST(RealAudioStation, HelloWorldAtADeviceRateOf48000) {
    std::vector<std::int16_t> sink;
    SendHelloWorld(48000, &sink);
    ASSERT_GE(sink.size(), 4u * 48000) << "the sink's monitor delivered too little to measure";
    for (double hz : testing::kStationTones) {
        EXPECT_NEAR(testing::PeakNear(sink, hz, 48000), hz, 1.0) << "tone " << hz << " Hz";
    }
}

}  // namespace
}  // namespace quellmark
