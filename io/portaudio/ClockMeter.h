#pragma once
#include <atomic>
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// How fast a sound card really runs, measured against the system's steady
// clock over the whole session: the audio callback counts the frames it is
// given, the window thread reads the rate. The first two seconds of each
// stream are left out, while the device settles.
class ClockMeter {
public:
    explicit ClockMeter(double nominalRate = kDeviceSampleRate) : nominal_(nominalRate) {}

    // Audio thread: `frames` more have passed. Reads the clock, allocates
    // nothing.
    void Count(unsigned long frames);
    // The same at a given steady-clock time, for tests.
    void Count(unsigned long frames, std::int64_t nowNs);
    // Window thread, with the stream stopped: the next Count starts a new
    // stream at `nominalRate`; what was measured so far is kept.
    void NewStream(double nominalRate);

    // Frames per second of the system's clock; 0 until a few seconds are in.
    double MeasuredRate() const;
    // The card's clock error in parts per million; 0 until measured.
    double ErrorPpm() const;

private:
    double nominal_;
    // Finished streams.
    double doneFrames_ = 0;
    double doneSeconds_ = 0;
    // The running stream: its first callback (audio thread only), the frames
    // counted since measuring began, and the clock at the first counted and
    // the latest callback.
    std::int64_t openedNs_ = 0;
    std::atomic<std::int64_t> firstNs_{0};
    std::atomic<std::uint64_t> countedFrames_{0};
    std::atomic<std::int64_t> lastNs_{0};
};

}  // namespace quellmark
