#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "core/OnAir.h"

namespace quellmark {

// How fast a sound card really runs, measured against the system's steady
// clock: the audio callback counts the frames it is given and once a second
// notes the count and the time; the window thread fits a straight line to
// the notes of the last four minutes. The first seconds of each stream, while
// a sound server fills its buffers in bursts, are left out, and so is any
// burst later on once it has left the window; the figure is withheld until
// the fit is steady (its standard error within kSettledPpm), so that no
// early guess is shown.
class ClockMeter {
public:
    static constexpr double kSettledPpm = 10;
    static constexpr int kWindowSeconds = 240;
    static constexpr int kMinimumSeconds = 30;

    explicit ClockMeter(double nominalRate = kDeviceSampleRate) : nominal_(nominalRate) {}

    // Audio thread: `frames` more have passed. Reads the clock, allocates
    // nothing.
    void Count(unsigned long frames);
    // The same at a given steady-clock time, for tests.
    void Count(unsigned long frames, std::int64_t nowNs);
    // Window thread, with the stream stopped: the next Count starts a new
    // stream at `nominalRate`; a settled figure of this one is kept until
    // the new one settles.
    void NewStream(double nominalRate);

    // Frames per second of the system's clock; 0 until settled (or a
    // finished stream's settled error at the current nominal rate).
    double MeasuredRate() const;
    // The card's clock error in parts per million; 0 until settled.
    double ErrorPpm() const;
    // Notes are coming in but the figure has not settled yet.
    bool Settling() const;

private:
    struct Fit {
        double rate = 0;
        bool settled = false;
        bool any = false;
    };
    Fit FitWindow() const;

    static constexpr int kNotes = 256;
    struct Note {
        std::atomic<std::int64_t> ns{0};
        std::atomic<std::int64_t> frames{0};
    };

    double nominal_;
    double keptPpm_ = 0;  // a finished stream's settled error
    bool kept_ = false;
    // Audio thread only: the stream's first callback, the frames since
    // measuring began and the time of the latest note.
    std::int64_t openedNs_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t lastNoteNs_ = 0;
    std::array<Note, kNotes> notes_{};
    std::atomic<std::uint64_t> written_{0};  // notes written so far in this stream
};

}  // namespace quellmark
