#include "io/wavdevice/WavRecordPlayback.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

#include "io/PcmFormat.h"

namespace quellmark {

WavRecordPlayback::WavRecordPlayback(const char* path) {
    std::snprintf(path_.data(), path_.size(), "%s", path != nullptr ? path : "");
}

WavRecordPlayback::~WavRecordPlayback() { Close(); }

const char* WavRecordPlayback::LastError() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lastError_.data();
}

bool WavRecordPlayback::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    std::lock_guard<std::mutex> guard(lock_);
    if (file_ != nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "record playback is already open");
        return false;
    }
    std::array<char, 320> reason{};
    if (!CheckMonoPcm16(format, reason)) {
        std::snprintf(lastError_.data(), lastError_.size(), "%s", reason.data());
        return false;
    }
    SF_INFO info{};
    info.samplerate = static_cast<int>(format.samplesPerSecond);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path_.data(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot create \"%s\": %s", path_.data(),
                      sf_strerror(nullptr));
        return false;
    }
    // Rewrite the header after every append, so that a reader, or a station
    // that stops without closing, finds a complete file.
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    file_ = file;
    timeline_.SetRate(format.samplesPerSecond);
    sink_ = &sink;
    ring_.Clear();
    streamSample_ = 0;
    playing_ = false;
    playedAny_ = false;
    closing_ = false;
    lastError_[0] = '\0';
    worker_ = std::thread([this] { Run(); });
    return true;
}

void WavRecordPlayback::Prepare(AudioBufferHeader& header) { header.prepared = true; }

void WavRecordPlayback::Write(AudioBufferHeader& header) {
    if (!header.prepared) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (file_ == nullptr || closing_) return;
    if (!ring_.Contains(&header) && ring_.Push(&header)) wake_.notify_all();
}

void WavRecordPlayback::Reset() {
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (file_ == nullptr) return;
        AudioBufferHeader* head = ring_.Front();
        if (head != nullptr && playing_) {
            // What of the playing buffer has gone out so far is in the file.
            const std::uint64_t now = timeline_.SampleAt(Clock::now());
            const std::uint64_t due = now > streamSample_ ? now - streamSample_ : 0;
            Append(head->data, static_cast<std::uint32_t>(std::min<std::uint64_t>(due, SamplesIn(*head))));
        }
        while (!ring_.Empty()) done.Add(ring_.Pop());
        playing_ = false;
        ++resets_;
        wake_.notify_all();
    }
    done.DeliverTo(sink_);
}

void WavRecordPlayback::Unprepare(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ring_.Contains(&header)) header.prepared = false;
}

void WavRecordPlayback::Close() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (file_ == nullptr) return;
        closing_ = true;
        wake_.notify_all();
    }
    worker_.join();
    std::lock_guard<std::mutex> guard(lock_);
    sf_write_sync(file_);
    sf_close(file_);
    file_ = nullptr;
    sink_ = nullptr;
    ring_.Clear();
    playing_ = false;
}

void WavRecordPlayback::Run() {
    std::unique_lock<std::mutex> lock(lock_);
    while (!closing_) {
        if (ring_.Empty()) {
            playing_ = false;
            wake_.wait(lock);
            continue;
        }
        if (!playing_) {
            // The first buffer after an idle spell: the sound card played
            // silence since the last buffer ended (none before the first).
            const Clock::time_point now = Clock::now();
            if (playedAny_) {
                const std::uint64_t at = timeline_.SampleAt(now);
                if (at > streamSample_) AppendSilence(at - streamSample_);
            }
            timeline_.Anchor(streamSample_, now);
            playing_ = true;
        }
        AudioBufferHeader* head = ring_.Front();
        const std::uint32_t resets = resets_;
        const Clock::time_point due = timeline_.TimeOf(streamSample_ + SamplesIn(*head));
        const bool interrupted = wake_.wait_until(lock, due, [&] { return closing_ || resets_ != resets; });
        if (interrupted) continue;
        Append(head->data, SamplesIn(*head));
        playedAny_ = true;
        ring_.Pop();
        lock.unlock();
        sink_->BufferDone(*head);
        lock.lock();
    }
}

void WavRecordPlayback::Append(const std::int16_t* samples, std::uint32_t count) {
    if (count == 0) return;
    const sf_count_t written = sf_writef_short(file_, samples, count);
    if (written != static_cast<sf_count_t>(count) && lastError_[0] == '\0') {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot write \"%s\": %s", path_.data(),
                      sf_strerror(file_));
    }
    streamSample_ += count;
}

void WavRecordPlayback::AppendSilence(std::uint64_t count) {
    static constexpr std::array<std::int16_t, 512> kSilence{};
    while (count > 0) {
        const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, kSilence.size()));
        Append(kSilence.data(), n);
        count -= n;
    }
}

}  // namespace quellmark
