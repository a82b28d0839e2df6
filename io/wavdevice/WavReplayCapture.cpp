/*
 * Feeds an audio file into queued buffers at the pace of a sound card. Open sets up conversion to
 * the capture rate and starts the worker; Start ties the stream to the clock; Run waits until the
 * head buffer's last sample is due, reads the samples and hands the buffer to the sink. Stop and
 * Reset give buffers back from the caller's thread. lock_ covers the ring, the stream position and
 * file reads, and is released before the sink is called.
 */
#include "io/wavdevice/WavReplayCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "io/PcmFormat.h"

namespace quellmark {

WavReplayCapture::WavReplayCapture(const char* path) {
    std::snprintf(path_.data(), path_.size(), "%s", path != nullptr ? path : "");
}

WavReplayCapture::WavReplayCapture(const char* path, const SteadyTime& time) : WavReplayCapture(path) {
    time_ = &time;
}

WavReplayCapture::~WavReplayCapture() { Close(); }

bool WavReplayCapture::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    if (file_ != nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "replay capture is already open");
        return false;
    }
    std::array<char, 320> reason{};
    if (!CheckMonoPcm16(format, reason)) {
        std::snprintf(lastError_.data(), lastError_.size(), "%s", reason.data());
        return false;
    }
    auto file = std::make_unique<AudioReader>();
    AudioReadChoices choices;
    choices.samplesPerSecond = static_cast<int>(format.samplesPerSecond);
    std::string problem;
    if (!file->Open(path_.data(), problem, choices)) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot read \"%s\" as audio: %s", path_.data(),
                      problem.c_str());
        return false;
    }
    note_ = file->ConversionNote();
    file_ = std::move(file);
    fileEnded_ = false;
    sink_ = &sink;
    {
        std::lock_guard<std::mutex> guard(lock_);
        timeline_.SetRate(format.samplesPerSecond);
        ring_.Clear();
        filled_ = 0;
        streamSample_ = 0;
        running_ = false;
        closing_ = false;
        // False for the run's first Open, which plays from sample 0; true once a Start has
        // happened, so the next Start seeks to the sample due then.
        resumeAtNow_ = startedOnce_;
    }
    worker_ = std::thread([this] { Run(); });
    lastError_[0] = '\0';
    return true;
}

void WavReplayCapture::Prepare(AudioBufferHeader& header) { header.prepared = true; }

void WavReplayCapture::Queue(AudioBufferHeader& header) {
    if (file_ == nullptr || !header.prepared) return;
    std::lock_guard<std::mutex> guard(lock_);
    // A header already queued is ignored; twice in the ring, it would be filled and reported
    // twice.
    if (!ring_.Contains(&header) && ring_.Push(&header)) wake_.notify_all();
}

void WavReplayCapture::Start() {
    if (file_ == nullptr) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (running_) return;
    const Clock::time_point now = Now();
    if (resumeAtNow_) {
        // Back from a transmit period: the recording went on meanwhile, as
        // the air does, with no buffer to miss it.
        SeekTo(timeline_.SampleAt(now));
        resumeAtNow_ = false;
    } else {
        // Continue the stream where it stopped, from now on.
        timeline_.Anchor(streamSample_, now);
    }
    startedOnce_ = true;
    running_ = true;
    wake_.notify_all();
}

void WavReplayCapture::Stop() {
    if (file_ == nullptr) return;
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!running_) return;
        const std::uint64_t now = timeline_.SampleAt(Now());
        AudioBufferHeader* head = ring_.Front();
        if (head != nullptr) {
            // The buffer being filled comes back with what has arrived so far.
            const std::uint64_t due = now > streamSample_ ? now - streamSample_ : 0;
            // With streamSample_ at 8000 and now at 8300, 300 samples are due: an empty
            // 1024-sample head takes 300, a 256-sample head no more than 256.
            const std::uint32_t n =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(due, SamplesIn(*head) - filled_));
            ReadInto(head->data + filled_, n);
            streamSample_ += n;
            done.Add(ring_.Pop());
        } else {
            SkipTo(now);
        }
        filled_ = 0;
        running_ = false;
        // running_ alone would not do: after a quick Stop and Start it looks unchanged to the
        // worker, while the count still tells it that its head is gone.
        ++interruptions_;
        wake_.notify_all();
    }
    // Delivered without lock_, since a sink that queues the buffer again takes that lock, and
    // std::mutex is not recursive.
    done.DeliverTo(sink_);
}

// Unlike Stop, this gives back the whole ring and reads nothing from the file, so streamSample_
// stays where it was.
void WavReplayCapture::Reset() {
    if (file_ == nullptr) return;
    CompletedHeaders done;
    {
        std::lock_guard<std::mutex> guard(lock_);
        running_ = false;
        while (!ring_.Empty()) done.Add(ring_.Pop());
        filled_ = 0;
        ++interruptions_;
        wake_.notify_all();
    }
    done.DeliverTo(sink_);
}

void WavReplayCapture::Unprepare(AudioBufferHeader& header) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ring_.Contains(&header)) header.prepared = false;
}

void WavReplayCapture::Close() {
    if (file_ == nullptr) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
        running_ = false;
        wake_.notify_all();
    }
    // Joined without lock_, which the worker needs to see closing_ and leave; file_ and sink_ go
    // afterwards because Run uses both. Headers still queued are dropped unreported, so Reset
    // comes first when they are wanted back.
    worker_.join();
    file_.reset();
    sink_ = nullptr;
    std::lock_guard<std::mutex> guard(lock_);
    ring_.Clear();
    filled_ = 0;
}

const std::string& WavReplayCapture::ConversionNote() const { return note_; }

std::uint64_t WavReplayCapture::DroppedSamples() const {
    std::lock_guard<std::mutex> guard(lock_);
    return droppedSamples_;
}

void WavReplayCapture::Run() {
    std::unique_lock<std::mutex> lock(lock_);
    bool starved = false;
    while (!closing_) {
        if (!running_ || ring_.Empty()) {
            starved = running_;
            wake_.wait(lock);
            continue;
        }
        if (starved) {
            // The file went on while no buffer was there to take it.
            SkipTo(timeline_.SampleAt(Now()));
            starved = false;
        }
        AudioBufferHeader* head = ring_.Front();
        const std::uint32_t remaining = SamplesIn(*head) - filled_;
        // The due time comes from the timeline, not from the last wake, so delays do not add up;
        // one already past makes the wait return at once. At 8000 samples a second, a 2048-sample
        // buffer takes 256 ms.
        const Clock::time_point due = timeline_.TimeOf(streamSample_ + remaining);
        const std::uint32_t interruptions = interruptions_;
        const bool interrupted =
            wake_.wait_for(lock, due - Now(), [&] { return closing_ || interruptions_ != interruptions; });
        if (interrupted) continue;
        ReadInto(head->data + filled_, remaining);
        streamSample_ += remaining;
        filled_ = 0;
        ring_.Pop();
        lock.unlock();
        sink_->BufferDone(*head);
        lock.lock();
    }
}

void WavReplayCapture::ReadInto(std::int16_t* samples, std::uint32_t count) {
    long got = 0;
    if (!fileEnded_ && count > 0) {
        // A read error ends the file as its end does: silence follows.
        std::string problem;
        got = std::max<long>(0, file_->Read(samples, static_cast<long>(count), problem));
        if (got < static_cast<long>(count)) fileEnded_ = true;
    }
    // Asked for 512 samples with 200 left, the file gives 200 and the other 312 become zeros;
    // later calls skip the read and zero the whole range.
    std::memset(samples + got, 0, (count - static_cast<std::uint32_t>(got)) * sizeof(std::int16_t));
}

// Moves forward by reading and discarding up to 512 samples at a time: 1300 go as 512, 512 and
// 276. Once the file has ended, the position jumps straight to the target. What is passed counts
// as dropped.
void WavReplayCapture::SkipTo(std::uint64_t streamSample) {
    if (streamSample <= streamSample_) return;
    droppedSamples_ += streamSample - streamSample_;
    std::array<std::int16_t, 512> scratch{};
    while (streamSample_ < streamSample) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(scratch.size(), streamSample - streamSample_));
        if (fileEnded_) {
            streamSample_ = streamSample;
            break;
        }
        ReadInto(scratch.data(), n);
        streamSample_ += n;
    }
}

void WavReplayCapture::SeekTo(std::uint64_t streamSample) {
    streamSample_ = streamSample;
    if (fileEnded_) return;
    std::string problem;
    // A length of 80000 ends the file at target 80000, as its last sample is 79999; with no length
    // known, the reader's own SkipTo decides.
    const std::optional<std::int64_t> length = file_->SampleCount();
    fileEnded_ = (length && static_cast<std::int64_t>(streamSample) >= *length) ||
                 !file_->SkipTo(static_cast<std::int64_t>(streamSample), problem);
}

}  // namespace quellmark
