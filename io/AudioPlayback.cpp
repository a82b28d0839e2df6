#include "io/AudioPlayback.h"

#include <algorithm>
#include <string_view>

#include "io/AudioFormatFor.h"
#include "io/BoundedClose.h"
#include "io/DeviceFaultText.h"

namespace quellmark {

namespace {

constexpr std::string_view kCannotOpenOutput = "Cannot Open Audio Output Device";

}  // namespace

void AudioPlayback::OpenDevice(void* self) {
    auto* playback = static_cast<AudioPlayback*>(self);
    playback->opened_ = playback->service_.Open(playback->format_, *playback);
}

// An open that came back after the station stopped waiting for it leaves a
// device nobody uses: it is closed again at once.
void AudioPlayback::CloseLateDevice(void* self) {
    auto* playback = static_cast<AudioPlayback*>(self);
    if (playback->opened_) playback->service_.Close();
    playback->opened_ = false;
}

void AudioPlayback::CloseDevice(void* self) {
    auto* playback = static_cast<AudioPlayback*>(self);
    playback->service_.Reset();
    for (auto& header : playback->buffers_) playback->service_.Unprepare(header);
    playback->service_.Close();
}

void AudioPlayback::OpenPlayback(std::int32_t sampleRate) {
    if (open_) return;
    // A close of capture that was merely slow gets the time of an open to
    // finish; nothing is keyed yet.
    if (worker_.Stuck() && !worker_.WaitUntilFree(worker_.OpenLimit())) {
        faults_.Report(WorkerStillBusyText("output"));
        boxes_.Warning(kCannotOpenOutput, kCwCaption);
        return;
    }
    format_ = PcmMono16(sampleRate);
    opened_ = false;
    if (!worker_.Run({&AudioPlayback::OpenDevice, &AudioPlayback::CloseLateDevice, this}, worker_.OpenLimit())) {
        faults_.Report(NoAnswerText("output", worker_.OpenLimit()));
        boxes_.Warning(kCannotOpenOutput, kCwCaption);
        return;
    }
    if (!opened_) {
        faults_.Report(RefusedText(service_.LastError()));
        boxes_.Warning(kCannotOpenOutput, kCwCaption);
        return;
    }
    buffers_.SetUp();
    open_ = true;
    PrimePlayback();
}

// Every transmission starts with two buffers of silence; the device plays at
// once, there is no separate start.
void AudioPlayback::PrimePlayback() {
    for (auto& header : buffers_) {
        service_.Prepare(header);
        std::fill_n(header.data, kBlockSize, std::int16_t{0});
        service_.Write(header);
    }
}

void AudioPlayback::PlaybackCallback(const AudioBufferHeader& header) {
    notices_.fetch_add(1, std::memory_order_relaxed);
    if (!transmitting_.load()) return;
    if (header.userValue >= kPlaybackBuffers) return;
    playbackDone_[header.userValue].store(true);
}

void AudioPlayback::ClosePlayback() {
    if (!open_) return;
    open_ = false;
    CloseOnWorker(worker_, {&AudioPlayback::CloseDevice, nullptr, this}, buffers_, faults_, "output", worker_.Limit());
}

}  // namespace quellmark
