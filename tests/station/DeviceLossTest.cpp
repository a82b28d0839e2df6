// Audio devices that go away under the station: a sound server that stops
// answering holds the device calls, one that dies stops the buffers. The
// station keeps its window alive, releases the transmitter, says once what
// happened and brings capture back by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using std::chrono::milliseconds;

// Operation 100 ms, capture stall 200 ms, capture retry 150 ms, playback
// stall 100 ms, first buffer 300 ms, open 100 ms.
DeviceLimits ShortLimits() {
    return {milliseconds(100), milliseconds(200), milliseconds(150),
            milliseconds(100), milliseconds(300), milliseconds(100)};
}

int CountReports(const fakes::RecordingFaultReport& faults, const std::string& part) {
    int n = 0;
    for (const auto& report : faults.reports) n += report.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// Runs the window's event loop, as fast as it would, until `done` or a
// deadline far beyond any of the limits.
bool TickUntil(fakes::StationRig& rig, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        rig.Tick();
        std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
}

class DeviceLoss : public ::testing::Test {
protected:
    void SetUp() override {
        rig.StartWithConfig("G4XYZ COM1");
        ASSERT_TRUE(rig->Capture().IsOpen());
        ASSERT_TRUE(rig->Ptt().IsOpen());
    }
    fakes::StationRig rig{ShortLimits()};
};

TEST_F(DeviceLoss, PlaybackCloseThatNeverReturnsStillReachesReceiveModeReleased) {
    rig->Button1Click();
    ASSERT_TRUE(rig.serial.Keyed());
    rig.output.closeGate.Hold();
    std::vector<std::string> serialWhenBoxShown;
    rig.boxes.whileShown = [&](const fakes::ShownBox&) { serialWhenBoxShown.push_back(rig.serial.events.back()); };

    rig->Button1Click();  // Tx OFF: returns although the device never closes

    EXPECT_FALSE(rig->Transmitting());
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_EQ(rig.serial.events.back(), "lines DTR=0 RTS=0");
    EXPECT_EQ(CountReports(rig.faults, "audio output did not close within 100 ms"), 1);
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer1));
    EXPECT_TRUE(rig.timers.Running(TimerId::Timer3));
    // The worker is still held by the output, so capture cannot open yet;
    // its box waited until the release.
    EXPECT_FALSE(rig->Capture().IsOpen());
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Cannot Open Audio Input Device");
    EXPECT_EQ(serialWhenBoxShown, (std::vector<std::string>{"lines DTR=0 RTS=0"}));
    EXPECT_TRUE(rig->DevicesLeftBehind());
    EXPECT_EQ(rig.views.deviceState, "audio input lost, reopening it");

    // A transmission meanwhile finds the output still busy: it says so,
    // blocks nothing and keys nothing.
    const std::size_t boxesBefore = rig.boxes.shown.size();
    rig->Button1Click();
    EXPECT_FALSE(rig->Playback().IsOpen());
    ASSERT_GT(rig.boxes.shown.size(), boxesBefore);
    EXPECT_EQ(rig.boxes.shown[boxesBefore].text, "Cannot Open Audio Output Device");
    EXPECT_FALSE(rig->Transmitting());
    EXPECT_FALSE(rig.serial.Keyed());

    // The server answers again: capture comes back by itself, and buffers
    // flow into the ring where they left off.
    rig.output.closeGate.Release();
    ASSERT_TRUE(TickUntil(rig, [&] { return rig->Capture().IsOpen(); }));
    EXPECT_FALSE(rig->DevicesLeftBehind());
    EXPECT_EQ(rig.views.deviceState, "");
    EXPECT_EQ(rig.faults.reports.back(), "audio input is back");
    const std::uint32_t before = rig->Ring().writeCounter;
    ASSERT_TRUE(rig.input.CompleteWith(7));
    rig->Timer3Timer();
    EXPECT_EQ(rig->Ring().writeCounter, before + 1);
}

TEST_F(DeviceLoss, CaptureThatStopsIsReportedOnceShownAndReopenedWhenBack) {
    ASSERT_TRUE(rig.input.CompleteWith(1));
    rig.Tick();
    const std::size_t boxesBefore = rig.boxes.shown.size();

    // The server dies: no buffer comes, and opening fails while it is away.
    rig.input.failOpen = true;
    ASSERT_TRUE(TickUntil(rig, [&] { return !rig.views.deviceState.empty(); }));
    EXPECT_EQ(rig.views.deviceState, "audio input lost, reopening it");
    EXPECT_FALSE(rig->Capture().IsOpen());
    EXPECT_EQ(rig.input.closes, 1);
    ASSERT_TRUE(TickUntil(rig, [&] { return rig.input.opens >= 4; })) << "retries every 150 ms";
    EXPECT_EQ(CountReports(rig.faults, "audio input stopped: no sound for 0.2 s"), 1);
    EXPECT_EQ(CountReports(rig.faults, fakes::FakeAudioInput::kOpenError), 1) << "only the first failed retry";
    EXPECT_EQ(rig.boxes.shown.size(), boxesBefore) << "the station's own retries raise no boxes";

    rig.input.failOpen = false;
    ASSERT_TRUE(TickUntil(rig, [&] { return rig->Capture().IsOpen(); }));
    EXPECT_EQ(rig.views.deviceState, "");
    EXPECT_EQ(rig.faults.reports.back(), "audio input is back");
    const std::uint32_t before = rig->Ring().writeCounter;
    ASSERT_TRUE(rig.input.CompleteWith(9));
    rig.Tick();
    EXPECT_EQ(rig->Ring().writeCounter, before + 1);
}

TEST_F(DeviceLoss, CaptureStopThatNeverReturnsLeavesTheWindowAlive) {
    rig.input.stopGate.Hold();
    rig->Button1Click();  // Tx ON closes capture: the stop never returns
    EXPECT_EQ(CountReports(rig.faults, "audio input did not close within 100 ms"), 1);
    // The output cannot open while the worker is held: nothing is keyed.
    EXPECT_FALSE(rig->Transmitting());
    EXPECT_FALSE(rig.serial.Keyed()) << "never keyed without audio";
    rig.input.stopGate.Release();
    ASSERT_TRUE(TickUntil(rig, [&] { return rig->Capture().IsOpen(); }));
}

// Tx ON just after start-up: the sound server is still starting the capture
// stream and takes longer to stop it than a running one. The close before
// the first buffer gets the time of an open; one after it the usual limit.
TEST(StartingCapture, ACloseBeforeTheFirstBufferIsGivenTheOpenLimit) {
    // Operation 100 ms, open 1000 ms; the rest patient.
    const DeviceLimits limits{milliseconds(100), milliseconds(60000), milliseconds(60000),
                              milliseconds(60000), milliseconds(60000), milliseconds(1000)};
    fakes::StationRig rig{limits};
    rig.StartWithConfig("G4XYZ COM1");
    ASSERT_TRUE(rig->Capture().IsOpen());
    rig.input.stopGate.Hold();
    std::thread server([&] {
        std::this_thread::sleep_for(milliseconds(300));
        rig.input.stopGate.Release();
    });
    rig->Button1Click();  // Tx ON: the stop takes 300 ms
    server.join();
    EXPECT_EQ(CountReports(rig.faults, "did not close"), 0) << (rig.faults.reports.empty() ? "" : rig.faults.reports[0]);
    EXPECT_FALSE(rig->DevicesLeftBehind());
    EXPECT_TRUE(rig->Transmitting());
    EXPECT_TRUE(rig.serial.Keyed());

    // Back to receive; once a buffer has come, a slow stop is a fault again.
    rig->Button1Click();
    ASSERT_TRUE(rig->Capture().IsOpen());
    ASSERT_TRUE(rig.input.CompleteWith(1));
    rig.Tick();
    rig.input.stopGate.Hold();
    std::thread stalled([&] {
        std::this_thread::sleep_for(milliseconds(300));
        rig.input.stopGate.Release();
    });
    rig->Button1Click();
    stalled.join();
    EXPECT_EQ(CountReports(rig.faults, "audio input did not close within 100 ms"), 1);
    ASSERT_TRUE(TickUntil(rig, [&] { return !rig->DevicesLeftBehind(); }));
}

class CauseOfStop final : public StationObserver {
public:
    void BlockReceived(const std::int16_t*, const BlockReport&) override {}
    void TransmitStarted(TxCause) override {}
    void TransmitStopped(TxCause cause) override { causes.push_back(cause); }
    std::vector<TxCause> causes;
};

TEST_F(DeviceLoss, OutputThatStopsPlayingStopsTransmittingAndReleases) {
    CauseOfStop observer;
    rig->SetObserver(&observer);
    rig->Button1Click();
    ASSERT_TRUE(rig.output.FinishNext());
    rig.Tick();
    ASSERT_TRUE(TickUntil(rig, [&] { return !rig->Transmitting(); }));
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Audio output stopped, transmitting stopped");
    EXPECT_EQ(rig.boxes.shown[0].caption, "Korvane CW Program");
    EXPECT_EQ(CountReports(rig.faults, "audio output stopped: no buffer played for 0.1 s"), 1);
    EXPECT_TRUE(rig->Capture().IsOpen());
    EXPECT_EQ(observer.causes, std::vector<TxCause>{TxCause::OutputLoss});
    rig->SetObserver(nullptr);
}

// A sound server that died may hold the output's close for the worker's
// whole limit: the transmitter is already released when the close is tried.
TEST_F(DeviceLoss, OutputThatStopsPlayingIsReleasedBeforeItsCloseIsTried) {
    rig->Button1Click();
    ASSERT_TRUE(rig.output.FinishNext());
    rig.Tick();
    // The line changes (window thread) and the close (device worker), as they came.
    std::mutex lock;
    std::vector<std::string> order;
    const auto note = [&](const std::string& what) {
        std::lock_guard<std::mutex> guard(lock);
        order.push_back(what);
    };
    rig.serial.onEvent = note;
    rig.output.onClose = [&] { note("output close"); };
    rig.output.closeGate.Hold();
    ASSERT_TRUE(TickUntil(rig, [&] { return !rig->Transmitting(); }));
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto close = std::find(order.begin(), order.end(), "output close");
        ASSERT_NE(close, order.end());
        EXPECT_NE(std::find(order.begin(), close, "lines DTR=0 RTS=0"), close) << "keyed while the close was tried";
    }
    EXPECT_FALSE(rig.serial.Keyed());
    EXPECT_EQ(CountReports(rig.faults, "audio output did not close within 100 ms"), 1);
    ASSERT_FALSE(rig.boxes.shown.empty());
    EXPECT_EQ(rig.boxes.shown[0].text, "Audio output stopped, transmitting stopped");
    rig.output.closeGate.Release();
    ASSERT_TRUE(TickUntil(rig, [&] { return rig->Capture().IsOpen(); }));
    // The close is done (the worker opened capture since): the notes end here.
    rig.output.onClose = nullptr;
    rig.serial.onEvent = nullptr;
}

TEST_F(DeviceLoss, OutputThatKeepsPlayingIsLeftAlone) {
    rig->Button1Click();
    const auto until = std::chrono::steady_clock::now() + milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        rig.output.FinishNext();
        rig.Tick();
        std::this_thread::sleep_for(milliseconds(10));
    }
    EXPECT_TRUE(rig->Transmitting());
    EXPECT_TRUE(rig.faults.reports.empty());
}

}  // namespace
}  // namespace quellmark
