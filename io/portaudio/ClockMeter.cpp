/*
 * Estimates a sound card's true sample rate by fitting a line through notes of time and frame
 * count. Count waits out the start of a stream, then adds a note to a ring about once a second.
 * FitWindow reads that ring without a lock, and the query methods fit anew on each call. NewStream
 * empties the ring but carries a settled error over in parts per million, so that it still applies
 * at another nominal rate.
 */
#include "io/portaudio/ClockMeter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quellmark {
namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sound servers deliver in bursts while their buffers fill.
constexpr std::int64_t kSettleNs = 5'000'000'000;
constexpr std::int64_t kNoteNs = 1'000'000'000;

}  // namespace

void ClockMeter::Count(unsigned long frames) { Count(frames, NowNs()); }

void ClockMeter::Count(unsigned long frames, std::int64_t now) {
    if (openedNs_ == 0) {
        openedNs_ = now;
        return;
    }
    if (now - openedNs_ < kSettleNs) return;
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    if (written == 0 && lastNoteNs_ == 0) {
        // The first note: the count starts here.
        frames_ = 0;
    } else {
        // Frames add up even when no note is due, so each note holds the total since the first
        // one.
        frames_ += static_cast<std::int64_t>(frames);
        if (now - lastNoteNs_ < kNoteNs) return;
    }
    lastNoteNs_ = now;
    Note& note = notes_[written % kNotes];
    note.ns.store(now, std::memory_order_relaxed);
    note.frames.store(frames_, std::memory_order_relaxed);
    // Published last with release order: a reader that acquires this count also sees the note's
    // two values.
    written_.store(written + 1, std::memory_order_release);
}

void ClockMeter::NewStream(double nominalRate) {
    // Fitted before the reset below, as it needs the old notes and the old nominal rate. A fit of
    // 48002.4 at nominal 48000 is kept as 50 ppm, which at 44100 gives 44102.205. An unsettled
    // stream leaves an earlier kept figure in place.
    const Fit fit = FitWindow();
    if (fit.settled) {
        keptPpm_ = (fit.rate / nominal_ - 1.0) * 1e6;
        kept_ = true;
    }
    nominal_ = nominalRate;
    openedNs_ = 0;
    frames_ = 0;
    lastNoteNs_ = 0;
    written_.store(0, std::memory_order_relaxed);
}

// A least-squares line through the notes of the last kWindowSeconds: its
// slope is the rate, the scatter about it gives the slope's standard error.
ClockMeter::Fit ClockMeter::FitWindow() const {
    Fit fit;
    const std::uint64_t written = written_.load(std::memory_order_acquire);
    // The slot being written next is the oldest one: it is left out.
    const int count = static_cast<int>(std::min<std::uint64_t>(written, std::min(kNotes - 1, kWindowSeconds + 1)));
    // The scatter is divided by count - 2 further down, so at least three notes are needed.
    if (count < 3) {
        fit.any = written > 0;
        return fit;
    }
    fit.any = true;
    const Note& newest = notes_[(written - 1) % kNotes];
    const std::int64_t originNs = newest.ns.load(std::memory_order_relaxed);
    const std::int64_t originFrames = newest.frames.load(std::memory_order_relaxed);
    double x[kNotes];
    double y[kNotes];
    double sx = 0, sy = 0;
    for (int i = 0; i < count; ++i) {
        const Note& note = notes_[(written - 1 - static_cast<std::uint64_t>(i)) % kNotes];
        x[i] = static_cast<double>(note.ns.load(std::memory_order_relaxed) - originNs) * 1e-9;
        y[i] = static_cast<double>(note.frames.load(std::memory_order_relaxed) - originFrames);
        sx += x[i];
        sy += y[i];
    }
    const double mx = sx / count, my = sy / count;
    double sxx = 0, sxy = 0;
    for (int i = 0; i < count; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    if (sxx <= 0) return fit;
    const double slope = sxy / sxx;
    double residuals = 0;
    for (int i = 0; i < count; ++i) {
        const double off = y[i] - my - slope * (x[i] - mx);
        residuals += off * off;
    }
    const double standardError = std::sqrt(residuals / (count - 2) / sxx);
    // Times are relative to the newest note, so the oldest x is the window's length, negated.
    const double span = -x[count - 1];
    fit.rate = slope;
    // At a nominal 48000, 10 ppm allows a standard error of 0.48 frames per second.
    fit.settled = span >= kMinimumSeconds && standardError / nominal_ * 1e6 <= kSettledPpm;
    return fit;
}

double ClockMeter::MeasuredRate() const {
    const Fit fit = FitWindow();
    if (fit.settled) return fit.rate;
    return kept_ ? nominal_ * (1.0 + keptPpm_ * 1e-6) : 0;
}

double ClockMeter::ErrorPpm() const {
    const double rate = MeasuredRate();
    return rate > 0 ? (rate / nominal_ - 1.0) * 1e6 : 0;
}

bool ClockMeter::Settling() const {
    const Fit fit = FitWindow();
    return fit.any && !fit.settled;
}

}  // namespace quellmark
