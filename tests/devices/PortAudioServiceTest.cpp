/*
 * Runs the PortAudio device listing, capture and playback services against whatever devices the
 * machine has. The failing paths are made certain by a device name that should match nothing and
 * by a stereo format, and the error text is checked for the part that tells the user what was
 * wrong. A CollectingSink is passed to Open, so that an unexpected completion in the
 * unknown-device tests shows up as a notice.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/portaudio/PortAudioCapture.h"
#include "io/portaudio/PortAudioDevices.h"
#include "io/portaudio/PortAudioPlayback.h"
#include "tests/devices/CollectingSink.h"

namespace quellmark {
namespace {

using testing::BufferSet;
using testing::CollectingSink;

constexpr const char* kNoSuchDevice = "Quellmark Test Device That Does Not Exist";

TEST(PortAudioDevices, ListingGivesNamedDevicesWithChannels) {
    std::vector<AudioDeviceEntry> devices;
    std::string reason;
    ASSERT_TRUE(ListAudioDevices(devices, reason)) << reason;
    // An empty list passes: the loop checks the entries, not their number.
    for (const auto& device : devices) {
        EXPECT_FALSE(device.name.empty());
        EXPECT_GT(device.inputChannels + device.outputChannels, 0) << device.name;
        // A device may be the default for a direction only if it has channels in that direction.
        EXPECT_FALSE(device.defaultInput && device.inputChannels == 0) << device.name;
        EXPECT_FALSE(device.defaultOutput && device.outputChannels == 0) << device.name;
    }
}

TEST(PortAudioDevices, UnknownNameIsAClearErrorInBothDirections) {
    for (const AudioDirection direction : {AudioDirection::Input, AudioDirection::Output}) {
        std::string reason;
        EXPECT_FALSE(AudioDeviceExists(direction, kNoSuchDevice, reason));
        EXPECT_NE(reason.find(kNoSuchDevice), std::string::npos) << reason;
        EXPECT_NE(reason.find("--list-devices"), std::string::npos) << reason;
    }
}

TEST(PortAudioCapture, UnknownDeviceFailsToOpenAndDeliversNothing) {
    CollectingSink sink;
    PortAudioCapture capture(kNoSuchDevice);
    EXPECT_FALSE(capture.Open(AudioFormat{}, sink));
    EXPECT_NE(std::string(capture.LastError()).find(kNoSuchDevice), std::string::npos) << capture.LastError();
    BufferSet buffers(2, 2048);
    // The calls of a normal recording follow the failed Open: the queued headers must cause no
    // notice, not even from Reset or Close.
    for (auto& header : buffers.headers) {
        capture.Prepare(header);
        capture.Queue(header);
    }
    capture.Start();
    capture.Stop();
    capture.Reset();
    capture.Close();
    EXPECT_TRUE(sink.Notices().empty());
}

TEST(PortAudioPlayback, UnknownDeviceFailsToOpenAndDeliversNothing) {
    CollectingSink sink;
    PortAudioPlayback playback(kNoSuchDevice);
    EXPECT_FALSE(playback.Open(AudioFormat{}, sink));
    EXPECT_NE(std::string(playback.LastError()).find(kNoSuchDevice), std::string::npos) << playback.LastError();
    BufferSet buffers(2, 2048);
    for (auto& header : buffers.headers) {
        playback.Prepare(header);
        playback.Write(header);
    }
    playback.Reset();
    playback.Close();
    EXPECT_TRUE(sink.Notices().empty());
}

TEST(PortAudioServices, ForeignFormatIsRefusedBeforeAnyDeviceIsTried) {
    AudioFormat stereo;
    stereo.channels = 2;
    CollectingSink sink;
    PortAudioCapture capture;
    // The message must name the required format and not a device, which shows that the format
    // check comes first and lets the test pass on a machine without sound hardware.
    EXPECT_FALSE(capture.Open(stereo, sink));
    EXPECT_NE(std::string(capture.LastError()).find("16-bit mono"), std::string::npos) << capture.LastError();
    PortAudioPlayback playback;
    EXPECT_FALSE(playback.Open(stereo, sink));
    EXPECT_NE(std::string(playback.LastError()).find("16-bit mono"), std::string::npos) << playback.LastError();
}

TEST(PortAudioServices, DefaultDeviceEitherOpensOrSaysWhy) {
    // No sound hardware is assumed here: a machine without one must give a
    // reason instead of failing silently.
    CollectingSink sink;
    PortAudioCapture capture;
    // Either branch can pass; what fails the test is a refused Open that leaves LastError empty.
    if (!capture.Open(AudioFormat{}, sink)) {
        EXPECT_STRNE(capture.LastError(), "");
    } else {
        capture.Close();
    }
    PortAudioPlayback playback;
    if (!playback.Open(AudioFormat{}, sink)) {
        EXPECT_STRNE(playback.LastError(), "");
    } else {
        playback.Reset();
        playback.Close();
    }
}

}  // namespace
}  // namespace quellmark
