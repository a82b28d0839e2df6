#include "io/portaudio/ClockMeter.h"

#include <chrono>

namespace quellmark {
namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Jitter of a few milliseconds in the callback times is about 1000 ppm over
// 5 s, and shrinks as the session goes on.
constexpr double kMinimumSeconds = 5;
constexpr std::int64_t kSettleNs = 2'000'000'000;

}  // namespace

void ClockMeter::Count(unsigned long frames) { Count(frames, NowNs()); }

void ClockMeter::Count(unsigned long frames, std::int64_t now) {
    if (openedNs_ == 0) {
        openedNs_ = now;
        return;
    }
    // Sound servers deliver in bursts while their buffers fill: the first
    // seconds of a stream tell nothing about the card.
    if (now - openedNs_ < kSettleNs) return;
    if (firstNs_.load(std::memory_order_relaxed) == 0) {
        firstNs_.store(now, std::memory_order_relaxed);
        countedFrames_.store(0, std::memory_order_release);
        return;
    }
    // The frames are stored last, so a reader that sees them sees the time.
    lastNs_.store(now, std::memory_order_relaxed);
    countedFrames_.store(countedFrames_.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

void ClockMeter::NewStream(double nominalRate) {
    const std::uint64_t counted = countedFrames_.load(std::memory_order_acquire);
    const std::int64_t first = firstNs_.load(std::memory_order_relaxed);
    const std::int64_t last = lastNs_.load(std::memory_order_relaxed);
    if (first != 0 && last > first) {
        doneFrames_ += static_cast<double>(counted);
        doneSeconds_ += static_cast<double>(last - first) * 1e-9;
    }
    nominal_ = nominalRate;
    openedNs_ = 0;
    firstNs_.store(0, std::memory_order_relaxed);
    lastNs_.store(0, std::memory_order_relaxed);
    countedFrames_.store(0, std::memory_order_relaxed);
}

double ClockMeter::MeasuredRate() const {
    double frames = doneFrames_;
    double seconds = doneSeconds_;
    const std::uint64_t counted = countedFrames_.load(std::memory_order_acquire);
    const std::int64_t first = firstNs_.load(std::memory_order_relaxed);
    const std::int64_t last = lastNs_.load(std::memory_order_relaxed);
    if (first != 0 && last > first) {
        frames += static_cast<double>(counted);
        seconds += static_cast<double>(last - first) * 1e-9;
    }
    return seconds >= kMinimumSeconds ? frames / seconds : 0;
}

double ClockMeter::ErrorPpm() const {
    const double rate = MeasuredRate();
    return rate > 0 ? (rate / nominal_ - 1.0) * 1e6 : 0;
}

}  // namespace quellmark
