// Plays a tone through PortAudio into the sound server and records it again
// from the server's monitor of the same output. Run through
// scripts/with-pulseaudio.sh, which provides a null sink as default output
// and its monitor as default input; QUELLMARK_AUDIO_DEVICE picks another
// PortAudio device by name for both directions.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "tests/devices/CollectingSink.h"

namespace quellmark {
namespace {

using testing::BufferSet;
using testing::CollectingSink;

constexpr std::uint32_t kBlock = 2048;
constexpr double kRate = 11025.0;
constexpr double kToneHz = 11025.0 / 8.0;  // the separator tone

const char* DeviceName() {
    const char* name = std::getenv("QUELLMARK_AUDIO_DEVICE");
    return name != nullptr ? name : "";
}

// Power of one frequency in a block (Goertzel), relative to the block's power.
double ToneShare(const std::vector<std::int16_t>& samples, double hz) {
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / kRate);
    double s1 = 0.0, s2 = 0.0, total = 0.0;
    for (const std::int16_t x : samples) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
        total += double(x) * x;
    }
    const double tone = s1 * s1 + s2 * s2 - k * s1 * s2;
    return total > 0.0 ? 2.0 * tone / (samples.size() * total) : 0.0;
}

double Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (const std::int16_t x : samples) sum += double(x) * x;
    return std::sqrt(sum / samples.size());
}

TEST(RealAudio, TonePlayedIsCapturedFromTheMonitor) {
    CollectingSink captured;
    PortAudioCapture capture(DeviceName());
    ASSERT_TRUE(capture.Open(AudioFormat{}, captured)) << capture.LastError();
    BufferSet in(8, kBlock);
    for (auto& header : in.headers) {
        capture.Prepare(header);
        capture.Queue(header);
    }
    capture.Start();

    CollectingSink played;
    PortAudioPlayback playback(DeviceName());
    ASSERT_TRUE(playback.Open(AudioFormat{}, played)) << playback.LastError();
    BufferSet out(8, kBlock);
    for (std::size_t i = 0; i < out.block.size(); ++i) {
        out.block[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * M_PI * kToneHz * i / kRate));
    }
    for (auto& header : out.headers) {
        playback.Prepare(header);
        playback.Write(header);
    }

    // Hand captured buffers back as they come, as the station does, for
    // about four seconds of audio.
    constexpr std::size_t kWanted = 22;
    std::size_t handedBack = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (handedBack < kWanted && std::chrono::steady_clock::now() < giveUp) {
        const auto notices = captured.Notices();
        for (; handedBack < notices.size(); ++handedBack) capture.Queue(in.headers[notices[handedBack].userValue]);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(played.WaitFor(8, std::chrono::seconds(10)));
    capture.Stop();
    capture.Reset();
    capture.Close();
    playback.Reset();
    playback.Close();

    const auto playedNotices = played.Notices();
    ASSERT_EQ(playedNotices.size(), 8u);
    for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(playedNotices[i].userValue, i);

    const auto notices = captured.Notices();
    ASSERT_GE(notices.size(), kWanted);
    for (std::size_t i = 0; i < kWanted; ++i) EXPECT_EQ(notices[i].userValue, i % 8) << "notice " << i;

    std::size_t toneBlocks = 0;
    double bestShare = 0.0;
    for (const auto& notice : notices) {
        const double share = ToneShare(notice.samples, kToneHz);
        bestShare = std::max(bestShare, share);
        if (Rms(notice.samples) > 1000.0 && share > 0.8) ++toneBlocks;
    }
    // 8 blocks were played; allow for the start and end falling mid-block.
    EXPECT_GE(toneBlocks, 5u) << "best tone share " << bestShare;
    std::printf("captured %zu blocks, %zu with the tone; %llu samples dropped, %llu silent samples played\n",
                notices.size(), toneBlocks, static_cast<unsigned long long>(capture.DroppedSamples()),
                static_cast<unsigned long long>(playback.SilentSamples()));
}

}  // namespace
}  // namespace quellmark
