#include "io/wavdevice/WavRecordPlayback.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/PcmFormat.h"

namespace quellmark {

WavRecordPlayback::WavRecordPlayback(const char* path, FaultReport& faults) : faults_(faults) {
    std::snprintf(path_.data(), path_.size(), "%s", path != nullptr ? path : "");
}

WavRecordPlayback::~WavRecordPlayback() {
    Close();
    if (file_ != nullptr) sf_close(file_);
}

const char* WavRecordPlayback::LastError() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lastError_.data();
}

bool WavRecordPlayback::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    std::lock_guard<std::mutex> guard(lock_);
    if (open_) {
        std::snprintf(lastError_.data(), lastError_.size(), "record playback is already open");
        return false;
    }
    std::array<char, 320> reason{};
    if (!CheckMonoPcm16(format, reason)) {
        std::snprintf(lastError_.data(), lastError_.size(), "%s", reason.data());
        return false;
    }
    if (file_ == nullptr && !CreateFile(format.samplesPerSecond)) return false;
    if (format.samplesPerSecond != fileRate_) {
        std::snprintf(lastError_.data(), lastError_.size(), "\"%s\" records at %u samples/s, not %u", path_.data(),
                      unsigned(fileRate_), unsigned(format.samplesPerSecond));
        return false;
    }
    timeline_.SetRate(format.samplesPerSecond);
    sink_ = &sink;
    ring_.Clear();
    playing_ = false;
    playedAny_ = false;
    closing_ = false;
    writeFailed_ = false;
    open_ = true;
    lastError_[0] = '\0';
    worker_ = std::thread([this] { Run(); });
    return true;
}

// Once per run: an earlier recording under the same name is replaced.
bool WavRecordPlayback::CreateFile(std::uint32_t samplesPerSecond) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(samplesPerSecond);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path_.data(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot create \"%s\": %s", path_.data(),
                      sf_strerror(nullptr));
        return false;
    }
    // Rewrite the header after every append, so that a reader, or a station
    // that stops without closing, finds a complete file that counts exactly
    // the samples written, also after a write that failed.
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    file_ = file;
    fileRate_ = samplesPerSecond;
    streamSample_ = 0;
    return true;
}

void WavRecordPlayback::Prepare(AudioBufferHeader& header) { header.prepared = true; }

void WavRecordPlayback::Write(AudioBufferHeader& header) {
    if (!header.prepared) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (!open_ || closing_) return;
    if (!ring_.Contains(&header) && ring_.Push(&header)) wake_.notify_all();
}

void WavRecordPlayback::Reset() {
    CompletedHeaders done;
    bool failed = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!open_) return;
        AudioBufferHeader* head = ring_.Front();
        if (head != nullptr && playing_) {
            // What of the playing buffer has gone out so far is in the file.
            const std::uint64_t now = timeline_.SampleAt(Clock::now());
            const std::uint64_t due = now > streamSample_ ? now - streamSample_ : 0;
            failed = !Append(head->data, static_cast<std::uint32_t>(std::min<std::uint64_t>(due, SamplesIn(*head))));
        }
        while (!ring_.Empty()) done.Add(ring_.Pop());
        playing_ = false;
        ++resets_;
        wake_.notify_all();
    }
    if (failed) ReportWriteFailure();
    done.DeliverTo(sink_);
}

void WavRecordPlayback::Unprepare(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ring_.Contains(&header)) header.prepared = false;
}

// The file stays open for the next transmission; what was written is on
// the disk, under a header that counts it.
void WavRecordPlayback::Close() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!open_) return;
        closing_ = true;
        wake_.notify_all();
    }
    worker_.join();
    std::lock_guard<std::mutex> guard(lock_);
    sf_write_sync(file_);
    sink_ = nullptr;
    ring_.Clear();
    playing_ = false;
    open_ = false;
}

void WavRecordPlayback::Run() {
    std::unique_lock<std::mutex> lock(lock_);
    while (!closing_) {
        if (ring_.Empty() || writeFailed_) {
            playing_ = false;
            wake_.wait(lock);
            continue;
        }
        bool written = true;
        if (!playing_) {
            // The first buffer after an idle spell: the sound card played
            // silence since the last buffer ended (none before the first).
            const Clock::time_point now = Clock::now();
            if (playedAny_) {
                const std::uint64_t at = timeline_.SampleAt(now);
                if (at > streamSample_) written = AppendSilence(at - streamSample_);
            }
            timeline_.Anchor(streamSample_, now);
            playing_ = true;
        }
        AudioBufferHeader* head = ring_.Front();
        if (written) {
            const std::uint32_t resets = resets_;
            const Clock::time_point due = timeline_.TimeOf(streamSample_ + SamplesIn(*head));
            const bool interrupted = wake_.wait_until(lock, due, [&] { return closing_ || resets_ != resets; });
            if (interrupted) continue;
            written = Append(head->data, SamplesIn(*head));
        }
        if (!written) {
            // The buffer stays queued and nothing more plays: the station
            // sees a device that stopped and ends the transmission.
            lock.unlock();
            ReportWriteFailure();
            lock.lock();
            continue;
        }
        playedAny_ = true;
        ring_.Pop();
        lock.unlock();
        sink_->BufferDone(*head);
        lock.lock();
    }
}

bool WavRecordPlayback::Append(const std::int16_t* samples, std::uint32_t count) {
    if (count == 0 || writeFailed_) return true;
    errno = 0;
    const sf_count_t written = sf_writef_short(file_, samples, count);
    const int error = errno;
    streamSample_ += count;
    if (written == static_cast<sf_count_t>(count)) return true;
    writeFailed_ = true;
    // The header was rewritten to count what reached the file, but the
    // library left the file position behind the header: the next append
    // goes after the last whole sample in the file.
    const sf_count_t frames = sf_seek(file_, 0, SEEK_END);
    std::snprintf(lastError_.data(), lastError_.size(),
                  "cannot write \"%s\": %s; the recording stops at %.1f s (the file keeps what was written)",
                  path_.data(), error != 0 ? std::strerror(error) : sf_strerror(file_),
                  static_cast<double>(std::max<sf_count_t>(frames, 0)) / fileRate_);
    return false;
}

bool WavRecordPlayback::AppendSilence(std::uint64_t count) {
    static constexpr std::array<std::int16_t, 512> kSilence{};
    while (count > 0) {
        const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, kSilence.size()));
        if (!Append(kSilence.data(), n)) return false;
        count -= n;
    }
    return true;
}

void WavRecordPlayback::ReportWriteFailure() {
    std::array<char, 1280> detail{};
    {
        std::lock_guard<std::mutex> guard(lock_);
        detail = lastError_;
    }
    faults_.Report(detail.data());
}

}  // namespace quellmark
